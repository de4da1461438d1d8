// The kept fuzzing corpus, the inputs that once broke a reader and a few seeds, replayed
// through the same targets the fuzzer runs.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "FuzzTargets.h"

namespace {

// Each instance takes one target name and replays the corpus folder named after that target.
class FuzzCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzCorpus, EveryKeptInputPasses) {
  const fuzzing::Target target = fuzzing::FindTarget(GetParam());
  // A name with no registered target fails the instance before any file is read.
  ASSERT_NE(target, nullptr);
  fuzzing::PrepareProcess();
  // COUNTLARK_FUZZ_CORPUS is a string literal joined at compile time with the slash; each target
  // has its own subfolder.
  const QDir folder(QStringLiteral(COUNTLARK_FUZZ_CORPUS "/") + QString::fromStdString(GetParam()));
  // Only plain files are taken, sorted by name so files are replayed and reported in a stable
  // order.
  const QStringList names = folder.entryList(QDir::Files, QDir::Name);
  // A missing or empty folder fails rather than passing with nothing replayed.
  ASSERT_FALSE(names.isEmpty()) << "no corpus in " << folder.path().toStdString();
  for (const QString& name : names) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    const QByteArray input = file.readAll();
    // A std::exception thrown by the target is recorded as a failure for that file, and the loop
    // goes on with the next file.
    try {
      target(reinterpret_cast<const std::uint8_t*>(input.constData()), std::size_t(input.size()));
    } catch (const std::exception& error) {
      ADD_FAILURE() << name.toStdString() << ": " << error.what();
    }
  }
}

// Builds the parameter list from the registry's array, whose length Targets writes into count.
std::vector<std::string> TargetNames() {
  std::size_t count = 0;
  const fuzzing::NamedTarget* targets = fuzzing::Targets(&count);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < count; ++i) names.emplace_back(targets[i].name);
  return names;
}

// The name generator returns the parameter itself, so each target's name must be usable as a gtest
// instance name.
INSTANTIATE_TEST_SUITE_P(Readers, FuzzCorpus, ::testing::ValuesIn(TargetNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
