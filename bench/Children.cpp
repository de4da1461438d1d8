/*
 * Linux-only helpers for benchmarks that run the program as a child process. MakeBundle copies a
 * built application folder into a scratch root and makes a private runtime folder beside that
 * root. ChildEnvironment points a child at that root and picks either a silent driver or a
 * PulseAudio sink. The /proc readers take samples of memory and per-thread CPU, and
 * CpuPercentBetween compares two thread samples.
 */
#include "bench/Children.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <algorithm>

bool MakeBundle(const QString& builtBundle, const QString& root) {
  const QString from = builtBundle + "/Resources";
  if (!QDir(from).exists()) return false;
  if (!QDir().mkpath(root + "/bin") || !QDir().mkpath(root + "/Resources")) return false;
  // Qt asks for a private runtime folder.
  const QString runtime = root + "/../runtime";
  // Owner-only permissions, because Qt rejects a runtime folder that others can open.
  if (!QDir().mkpath(runtime) ||
      !QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
    return false;
  // QFile::copy does not overwrite an existing file, so a root that already holds these files
  // makes this return false.
  for (const QString& name : QDir(from).entryList(QDir::Files))
    if (name != QLatin1String("Langage.txt") &&
        !QFile::copy(from + "/" + name, root + "/Resources/" + name))
      return false;
  // The updater framework beside the executable, as the build lays it out.
  const QString framework = QStringLiteral("/bin/Sparkle.framework");
  if (!QDir().mkpath(root + framework)) return false;
  // Only plain files are copied, not subfolders. A missing framework folder gives an empty list
  // and still succeeds.
  for (const QString& name : QDir(builtBundle + framework).entryList(QDir::Files))
    if (!QFile::copy(builtBundle + framework + "/" + name, root + framework + "/" + name))
      return false;
  return true;
}

QProcessEnvironment ChildEnvironment(const QString& bundle, const QString& sink) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (!env.contains("QT_QPA_PLATFORM")) env.insert("QT_QPA_PLATFORM", "offscreen");
  if (sink.isEmpty()) {
    env.insert("SDL_AUDIODRIVER", "dummy");
  } else {
    env.insert("SDL_AUDIODRIVER", "pulseaudio");
    env.insert("PULSE_SINK", sink);
  }
  // These paths match the config and runtime folders beside the root that MakeBundle creates.
  env.insert("XDG_CONFIG_HOME", bundle + "/../config");
  env.insert("XDG_RUNTIME_DIR", bundle + "/../runtime");
  env.insert("LC_ALL", "C.UTF-8");
  // LANGUAGE is removed because it would otherwise take priority over LC_ALL in choosing message
  // languages.
  env.remove("LANGUAGE");
  return env;
}

namespace {
QByteArray ReadProc(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}  // namespace

// Returns kB as the kernel reports it, or -1 when the process is gone or has no VmRSS line.
long ResidentKiBOf(qint64 pid) {
  for (const QByteArray& line : ReadProc(QStringLiteral("/proc/%1/status").arg(pid)).split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
  return -1;
}

// CPU time in nanoseconds from schedstat; from utime+stime ticks without it.
std::vector<std::pair<qint64, ThreadUse>> ThreadsOf(qint64 pid) {
  std::vector<std::pair<qint64, ThreadUse>> threads;
  const QString base = QStringLiteral("/proc/%1/task").arg(pid);
  for (const QString& tid : QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    ThreadUse use;
    use.name = QString::fromUtf8(ReadProc(base + "/" + tid + "/comm").trimmed());
    const QByteArray schedstat = ReadProc(base + "/" + tid + "/schedstat");
    if (!schedstat.isEmpty()) {
      // The first schedstat field is the time spent on the CPU, in nanoseconds.
      use.cpuNs = schedstat.split(' ').first().toLongLong();
    } else {
      // Fields after the parenthesised name: utime and stime are the 12th and 13th.
      const QByteArray stat = ReadProc(base + "/" + tid + "/stat");
      // The split starts after the last ')', so a thread name that contains spaces or parentheses
      // cannot shift the fields. fields[0] is the state. At 100 ticks a second, 250 ticks become
      // 2,500,000,000 ns.
      const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
      if (fields.size() > 12)
        use.cpuNs = (fields[11].toLongLong() + fields[12].toLongLong()) * 1000000000LL /
                    sysconf(_SC_CLK_TCK);
    }
    for (const QByteArray& line : ReadProc(base + "/" + tid + "/status").split('\n'))
      if (line.startsWith("voluntary_ctxt_switches:"))
        use.switches = line.mid(24).trimmed().toLongLong();
    threads.emplace_back(tid.toLongLong(), use);
  }
  return threads;
}

double CpuPercentBetween(const std::vector<std::pair<qint64, ThreadUse>>& before,
                         const std::vector<std::pair<qint64, ThreadUse>>& after, qint64 elapsedNs,
                         QStringList* busy) {
  qint64 used = 0;
  for (const auto& [tid, use] : after) {
    // A thread missing from the earlier sample is new and counts from zero. A thread that has
    // exited is missing from the later sample and adds nothing.
    const auto earlier = std::find_if(before.begin(), before.end(),
                                      [tid = tid](const auto& entry) { return entry.first == tid; });
    const ThreadUse start = earlier == before.end() ? ThreadUse{} : earlier->second;
    const qint64 cpu = use.cpuNs - start.cpuNs;
    const qint64 wakeups = use.switches - start.switches;
    used += cpu;
    if (busy && (cpu > 0 || wakeups > 0))
      *busy << QStringLiteral("%1: %2 ms, %3 wake-ups")
                   .arg(use.name)
                   .arg(cpu / 1e6, 0, 'f', 2)
                   .arg(wakeups);
  }
  // Percent of one core, so several busy threads can exceed 100. For example, 30 ms of CPU over 1
  // s elapsed gives 3.0. elapsedNs must be positive.
  return 100.0 * double(used) / double(elapsedNs);
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  // {1,3,5} gives 3. {1,3,5,7} gives (3+5)/2 = 4.
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

QString MedianAndSpread(const std::vector<double>& values, int decimals) {
  if (values.empty()) return QStringLiteral("-");
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  // For example, "12.50 (10.00-15.00)": the median, then the lowest and highest values.
  return QStringLiteral("%1 (%2-%3)")
      .arg(Median(values), 0, 'f', decimals)
      .arg(*low, 0, 'f', decimals)
      .arg(*high, 0, 'f', decimals);
}

QString LoadAverage() {
  // The first field of /proc/loadavg, the one-minute load average, or an empty string when the
  // file cannot be read.
  return QString::fromLatin1(ReadProc(QStringLiteral("/proc/loadavg")).split(' ').value(0));
}
