#pragma once
// What the benchmarks measure besides time (resident memory and its peak,
// whether a widget has painted), and the median of repeated timings.
#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace benchprobes {

// A size of this process's /proc status in MB (field "VmRSS:", "VmHWM:");
// 0 when it cannot be read.
inline double StatusMb(const QByteArray& field) {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(field))
      return line.mid(field.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
  return 0;
}

// Resident set size of this process in MB; 0 when it cannot be read.
inline double RssMb() { return StatusMb("VmRSS:"); }

// The highest resident set size between Start and Stop, in MB: the
// kernel's high-water mark where the process may reset it, else the RSS
// sampled every millisecond by a thread of its own.
class PeakRss {
 public:
  ~PeakRss() { Stop(); }
  void Start() {
    const int reset = ::open("/proc/self/clear_refs", O_WRONLY);
    fromKernel_ = reset >= 0 && ::write(reset, "5", 1) == 1;
    if (reset >= 0) ::close(reset);
    if (fromKernel_) return;
    highest_ = RssMb();
    sampling_ = true;
    sampler_ = std::thread([this] {
      while (sampling_) {
        highest_ = std::max(highest_, RssMb());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
  }
  double Stop() {
    if (fromKernel_) return StatusMb("VmHWM:");
    sampling_ = false;
    if (sampler_.joinable()) sampler_.join();
    return std::max(highest_, RssMb());
  }
  const char* Source() const {
    return fromKernel_ ? "VmHWM reset by clear_refs" : "VmRSS sampled every ms";
  }

 private:
  bool fromKernel_ = false;
  std::atomic<bool> sampling_ = false;
  double highest_ = 0;  // written by the sampler alone while it runs
  std::thread sampler_;
};

// Installed as an event filter, notes the first paint of the watched widget.
class PaintWatch : public QObject {
 public:
  bool painted = false;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return false;
  }
};

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// The time one call of run takes, in µs.
template <class Run>
double TimeUs(Run run) {
  QElapsedTimer timer;
  timer.start();
  run();
  return double(timer.nsecsElapsed()) / 1000.0;
}

}  // namespace benchprobes
