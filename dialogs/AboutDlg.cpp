/*
 * Builds the single About box: a fixed layout of centred labels, an icon, a read-only text and an
 * Ok button. Init fills in the texts, version and local address from the application's strings and
 * the App object, stacks the lower lines under the products page link, and sets the box's height
 * from the button. An event filter makes two labels open a web page or a mail address on a left
 * click and shows a hand cursor over them. The box is made once and hidden on Ok, so the same
 * window is shown again later.
 */
#include "dialogs/AboutDlg.h"

#include <QDesktopServices>
#include <QEvent>
#include <QMouseEvent>
#include <QSysInfo>
#include <QUrl>

#include "app/App.h"
#include "i18n/AppTexts.h"
#include "media/MediaAssets.h"

namespace {
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry,
                  int pixelSize) {
  // Each label is centred both ways and sized in pixels, the same unit as its geometry.
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromUtf8(name));
  label->setGeometry(geometry);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  label->setFont(font);
  return label;
}

// The system's version: its product version, or its kernel's where it names none.
QString OSVersionString() {
  const QString product = QSysInfo::productVersion();
  return product.isEmpty() || product == QLatin1String("unknown") ? QSysInfo::kernelVersion()
                                                                  : product;
}

QString OSName() { return QSysInfo::prettyProductName(); }

void MakeLink(QLabel* label) {
  QFont font = label->font();
  font.setUnderline(true);
  label->setFont(font);
  // Links are underlined and blue; the cursor change is made in eventFilter.
  label->setStyleSheet(QStringLiteral("color: #0000ff;"));
}
}  // namespace

AboutDlg::AboutDlg() : platform::ModalWindow(true) {
  setObjectName(QStringLiteral("AboutDlg"));
  // A close box but no minimise box: a minimised application-modal box would leave the
  // program blocked with nothing on screen.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("À propos"));
  // Init replaces this height once the lower lines are placed.
  setFixedSize(342, 527);

  ImageWell1 = new QLabel(this);
  ImageWell1->setObjectName(QStringLiteral("ImageWell1"));
  ImageWell1->setGeometry(107, 15, 128, 128);
  ImageWell1->setAlignment(Qt::AlignCenter);
  // The icon is set only when the asset yields a picture; otherwise the well stays empty.
  if (platform::Picture icon = MediaAssets::Icon128()) ImageWell1->setPixmap(*icon);

  const QString untitled = QStringLiteral("Sans_titre");
  // Init overwrites these three texts.
  STLocalIP = MakeLabel(this, "STLocalIP", untitled, {20, 155, 302, 20}, 11);
  STVersion = MakeLabel(this, "STVersion", untitled, {20, 178, 302, 20}, 11);
  STCopyright = MakeLabel(this, "STCopyright", untitled, {20, 200, 302, 20}, 11);

  EFAbout = new QTextEdit(this);
  EFAbout->setObjectName(QStringLiteral("EFAbout"));
  EFAbout->setGeometry(20, 234, 302, 89);
  EFAbout->setReadOnly(true);
  EFAbout->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  EFAbout->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QFont aboutFont = EFAbout->font();
  aboutFont.setPixelSize(11);
  EFAbout->setFont(aboutFont);
  EFAbout->setStyleSheet(
      QStringLiteral("QTextEdit#EFAbout { background-color: #cbfcea; color: black; }"));

  STUpdate = MakeLabel(this, "STUpdate", QStringLiteral("Pour les mises à jour visiter le site:"),
                       {41, 335, 260, 20}, 11);
  STURL = MakeLabel(this, "STURL", QStringLiteral("Brelmoor"), {41, 357, 260, 20}, 11);
  MakeLink(STURL);
  STemailTo = MakeLabel(this, "STemailTo",
                        QStringLiteral("Anregungen und Anmerkungen schreiben Sie bitte an:"),
                        {20, 376, 302, 20}, 11);
  STmailName = MakeLabel(this, "STmailName", QStringLiteral("Brelmoor"), {41, 400, 260, 20}, 11);
  MakeLink(STmailName);
  STSystem = MakeLabel(this, "STSystem", QString(), {28, 419, 294, 20}, 12);
  STSystemName = MakeLabel(this, "STSystemName", QString(), {20, 440, 302, 20}, 12);
  // The system lines are read once, when the box is made.
  STSystem->setText(OSVersionString());
  STSystemName->setText(OSName());

  PBOk = new QPushButton(QStringLiteral("Ok"), this);
  PBOk->setObjectName(QStringLiteral("PBOk"));
  PBOk->setGeometry(131, 487, 80, 20);
  SetDefaultButton(PBOk);
  connect(PBOk, &QPushButton::clicked, this, [this] { PBOk_Action(); });

  // The filter sees all three labels' events, but only STURL and STmailName react to them.
  for (QLabel* link : {STURL, STemailTo, STmailName}) link->installEventFilter(this);
  Init();
}

void AboutDlg::PBOk_Action() { hide(); }

void AboutDlg::Init() {
  STCopyright->setText(StrCopyright);
  setWindowTitle(StrAbout + QStringLiteral("Countlark") + QStringLiteral("..."));
  // Without an App the version and address parts are left empty.
  const App* app = GetApp();
  STVersion->setText(StrVersion + (app ? app->LongVersion() : QString()));
  STLocalIP->setText(StrLocalIP + ":" + (app ? app->IPAdress : QString()));
  STUpdate->setText(StrForUpdates);
  EFAbout->setPlainText(StrAboutText);
  PBOk->setFixedHeight(ButtonHeight);
  STemailTo->setVisible(true);
  STemailTo->setEnabled(true);
  STmailName->setVisible(true);
  STmailName->setEnabled(true);
  // The lower part hangs from the products link, which nothing moves.
  STemailTo->move(STemailTo->x(), STURL->y() + 20);
  STmailName->move(STmailName->x(), STemailTo->y() + 18);
  STSystem->move(STSystem->x(), STmailName->y() + STmailName->height() + 5);
  STSystemName->move(STSystemName->x(), STSystem->y() + STSystem->height() + 5);
  PBOk->move(PBOk->x(), STSystemName->y() + 32);
  // Example: STURL at 357 puts STemailTo at 377, STmailName at 395, STSystem at 420, STSystemName
  // at 445 and Ok at 477; with a 20-pixel button the box is 517 high.
  setFixedHeight(PBOk->y() + PBOk->height() + 20);
}

bool AboutDlg::eventFilter(QObject* watched, QEvent* event) {
  const bool isLink = watched == STURL || watched == STmailName;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      // Every case returns false, so the label still gets its own handling of the event.
      if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
      if (watched == STURL) QDesktopServices::openUrl(QUrl(ProductsPageURL));
      if (watched == STmailName) QDesktopServices::openUrl(QUrl(StrMailTo));
      return false;
    case QEvent::Enter:
      if (isLink) static_cast<QWidget*>(watched)->setCursor(Qt::PointingHandCursor);
      return false;
    case QEvent::Leave:
      if (isLink) static_cast<QWidget*>(watched)->setCursor(Qt::ArrowCursor);
      return false;
    default:
      // All other events go to the base window's filter.
      return platform::ModalWindow::eventFilter(watched, event);
  }
}

AboutDlg* AboutDlgInstance() {
  // Made on the first call and never deleted; later calls return the same box, which Ok only
  // hides.
  static AboutDlg* window = new AboutDlg;
  return window;
}
