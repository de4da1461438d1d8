/*
 * Runs a copy of the built program with no display variables, or with DISPLAY naming a display
 * that is not there. It checks that the program exits normally with status 1, writes exactly one
 * line to standard error and nothing to standard output. The bundle gives each run its own config
 * folder, so no user settings are touched.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include "TestBundle.h"

// The program itself, started where no display can be opened.
TEST(NoDisplay, OneLineSaysSoAndTheStatusIs1) {
  testing_support::TestBundle bundle;
  const QString program = bundle.Root() + "/bin/countlark";
  ASSERT_TRUE(QFile::copy(QStringLiteral(COUNTLARK_BUILT_BUNDLE "/bin/countlark"), program));
  const struct {
    const char* name;
    const char* display;  // null: not set
  } cases[] = {
      {"no display named", nullptr},
      {"a display that is not there", "/nonexistent/countlark:0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
      environment.remove(QString::fromLatin1(name));
    if (c.display) environment.insert("DISPLAY", QString::fromLatin1(c.display));
    environment.insert("XDG_CONFIG_HOME", bundle.Root() + "/config");
    QProcess run;
    run.setProcessEnvironment(environment);
    run.start(program, {});
    // Two minutes bounds a hang; ending by a signal instead of an exit fails the next check.
    ASSERT_TRUE(run.waitForFinished(120000)) << "the program did not end";
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << "ended by a signal, not an exit";
    EXPECT_EQ(run.exitCode(), 1);
    EXPECT_EQ(run.readAllStandardError(), "Countlark: no display could be opened.\n");
    EXPECT_EQ(run.readAllStandardOutput(), "");
  }
}
