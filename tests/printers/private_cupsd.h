// A cupsd of one test's own, for the faults of the printing system: started in a temporary folder with the
// configuration of tools/cupsd.sh (cupsd_configure) and its default queue, and this process's CUPS clients pointed
// at it while it lives. The test can stop it (SIGSTOP), resume it, kill it and start it again, and give it a spool
// on a tmpfs of its own (small, or made read-only); no other test's daemon is ever touched.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include <cups/cups.h>

#include "print_queue.h"

namespace vcl::test {

class TPrivateCupsd {
 public:
  // How the spool folder (RequestRoot) is kept: on the folder's disk, or on a tmpfs of SpoolBytes.
  explicit TPrivateCupsd(long SpoolBytes = 0);
  ~TPrivateCupsd();
  TPrivateCupsd(const TPrivateCupsd&) = delete;
  TPrivateCupsd& operator=(const TPrivateCupsd&) = delete;

  // Empty when a private cupsd can run here, else why not (the test then skips): no cupsd, or a tmpfs spool
  // asked for where mounting is not allowed.
  const std::string& Unavailable() const { return FUnavailable; }

  void Stop();    // SIGSTOP: the daemon still accepts connections (the kernel does), but reads and answers nothing
  void Resume();  // SIGCONT
  void Kill();    // SIGKILL, waited for; its socket file stays behind, as after a crash
  void Start();   // starts it (again) in the same folder, keeping its jobs, and waits until it answers
  // The spool (a tmpfs) mounted again with other options ("ro", "rw", "size=8m"); false when it cannot be.
  bool RemountSpool(const std::string& Options);

  const std::string& Dir() const { return FDir; }
  std::string Socket() const { return FDir + "/cups.sock"; }
  // The states of the jobs the daemon knows of, in order of submission (the daemon must be running).
  std::vector<ipp_jstate_t> JobStates() const;
  // Waits (up to 10 s) until no job is pending, held, processing or stopped; false when one stays.
  bool NoJobLeft() const;

 private:
  void Shell(const std::string& Command) const;
  http_t* Connect() const;
  bool Answers() const;

  std::string FUnavailable;
  std::string FDir;
  bool FMounted = false;
  pid_t FPid = -1;
  bool FStopped = false;
  std::unique_ptr<TOtherCupsServer> FServer;
  std::string FOldHome;
};

}  // namespace vcl::test
