// The description page's title: the text between its first opening tag and the first closing
// tag after it, letter case ignored.
#include <QString>

#include "FuzzTargets.h"
#include "update/UpdateDlg.h"

namespace fuzzing {

void PageTitleTarget(const std::uint8_t* data, std::size_t size) {
  const QString page = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  const std::string shown = "\"" + page.left(200).toStdString() + "\"";
  const QString open = QStringLiteral("<title>"), close = QStringLiteral("</title>");
  const qsizetype at = page.indexOf(open, 0, Qt::CaseInsensitive);
  const qsizetype end = at < 0 ? -1 : page.indexOf(close, at + open.size(), Qt::CaseInsensitive);

  const std::optional<QString> title = PageTitle(page);
  Check(title.has_value() == (end >= 0), "a title found or missed wrongly in " + shown);
  if (!title) return;
  Check(*title == page.mid(at + open.size(), end - at - open.size()),
        "not the text between the tags in " + shown);
  Check(!title->contains(close, Qt::CaseInsensitive),
        "a title holding its closing tag in " + shown);
}

}  // namespace fuzzing
