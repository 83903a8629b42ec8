// A cupsd of one test's own (see private_cupsd.h).
#include "private_cupsd.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace vcl::test {

namespace {

// Runs a cupsd of the test's own in a temporary folder, so that a test can freeze, resume or kill
// it or change its spool's mount while this process prints to it. The constructor writes the
// configuration, redirects HOME and CUPS_SERVER, starts the daemon and then adds the queue, which
// needs a daemon that answers. Start and Kill set FPid to -1 once the child has been reaped, which
// tells the destructor that there is no process to end. The queries reach the daemon through
// Connect, each on a new connection.
bool CupsdInstalled() { return std::system("command -v cupsd >/dev/null 2>&1") == 0; }

std::string Env(const char* Name) {
  const char* v = std::getenv(Name);
  return v ? v : "";
}

}  // namespace

TPrivateCupsd::TPrivateCupsd(long SpoolBytes) {
  if (!CupsdInstalled()) {
    // A missing requirement is recorded as a reason instead of thrown, and the object stays
    // without a daemon.
    FUnavailable = "cupsd is not installed (tools/debian-packages.txt)";
    return;
  }
  // mkdtemp writes the folder's real name over the X's, so this has to be a writable array.
  char pattern[] = "/tmp/velmorin-fault-cupsd.XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("no temporary folder for the private cupsd");
  FDir = pattern;
  // The one configuration of the private daemons, written by tools/cupsd.sh.
  Shell("cupsd_configure '" + FDir + "'");
  // A tmpfs of its own gives the spool a fixed size that a test can fill; with 0 or less the spool
  // stays an ordinary folder.
  if (SpoolBytes > 0) {
    if (std::system(("mount -t tmpfs -o size=" + std::to_string(SpoolBytes) + ",mode=0711 velmorin-spool '" + FDir +
                     "/spool' 2>/dev/null")
                        .c_str()) != 0) {
      FUnavailable = "a spool of its own needs mounting a tmpfs (root with CAP_SYS_ADMIN), which is not allowed here";
      return;
    }
    // Set only after the mount succeeded, as RemountSpool and the destructor act on it.
    FMounted = true;
  }
  FOldHome = Env("HOME");
  // CUPS clients read a user's own options from the home folder; a private one keeps these out of
  // the tests.
  setenv("HOME", (FDir + "/home").c_str(), 1);
  // LPDEST and PRINTER would take precedence over the server's default queue.
  unsetenv("LPDEST");
  unsetenv("PRINTER");
  // Comes before the queue is added, because the shell commands inherit CUPS_SERVER from this
  // process.
  FServer = std::make_unique<TOtherCupsServer>(Socket());
  Start();
  Shell("VELMORIN_CUPSD_DIR='" + FDir + "' cupsd_add_queue");
}

TPrivateCupsd::~TPrivateCupsd() {
  if (FPid > 0) {
    // A daemon frozen by Stop would not act on SIGTERM until it is continued.
    kill(FPid, SIGCONT);
    kill(FPid, SIGTERM);
    int status = 0;
    // Allows about two seconds (200 x 10 ms) for an orderly end. If the child is reaped here, the
    // next waitpid gives -1 rather than 0 and SIGKILL is not sent.
    for (int i = 0; i < 200 && waitpid(FPid, &status, WNOHANG) == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (waitpid(FPid, &status, WNOHANG) == 0) {
      kill(FPid, SIGKILL);
      waitpid(FPid, &status, 0);
    }
  }
  FServer.reset();
  if (!FOldHome.empty()) setenv("HOME", FOldHome.c_str(), 1);
  // The spool is unmounted before the folder is deleted, since a mount point cannot be removed; -l
  // detaches it even when it is busy.
  if (FMounted) (void)std::system(("umount -l '" + FDir + "/spool'").c_str());
  if (!FDir.empty()) (void)std::system(("rm -rf '" + FDir + "'").c_str());
}

void TPrivateCupsd::Shell(const std::string& Command) const {
  // Bash gets the script as $0 and the command as $1, and runs the command only if sourcing the
  // script succeeded. The command stands in double quotes, so callers put single quotes around
  // their paths.
  const std::string line = "bash -c '. \"$0\" && eval \"$1\"' '" VELMORIN_CUPSD_SCRIPT "' \"" + Command + "\"";
  if (std::system(line.c_str()) != 0) throw std::runtime_error("failed: " + Command);
}

void TPrivateCupsd::Start() {
  const std::string conf = FDir + "/cupsd.conf", files = FDir + "/cups-files.conf", out = FDir + "/log/cupsd.out";
  char* argv[] = {const_cast<char*>("cupsd"), const_cast<char*>("-f"), const_cast<char*>("-c"),
                  const_cast<char*>(conf.c_str()), const_cast<char*>("-s"), const_cast<char*>(files.c_str()),
                  nullptr};
  // Taken before the fork: if the parent dies before the child has asked for its death signal,
  // that signal never comes, and a changed getppid is the only sign.
  const pid_t parent = getpid();
  FPid = fork();
  if (FPid < 0) throw std::runtime_error("cupsd could not be started");
  if (FPid == 0) {
    // The daemon goes with the test: a test that crashes (or is killed) leaves no daemon behind, stopped or not.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
    const int log = open(out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (log >= 0) {
      dup2(log, 1);
      dup2(log, 2);
    }
    execvp("cupsd", argv);
    // Reached only when execvp fails; _exit skips the exit handlers and buffered output copied
    // from the test process.
    _exit(127);
  }
  FStopped = false;
  // Asks up to 200 times, 50 ms apart, so a daemon has at least ten seconds to answer, while one
  // that has ended is noticed on the next round.
  for (int i = 0; i < 200; ++i) {
    if (Answers()) return;
    int status = 0;
    if (waitpid(FPid, &status, WNOHANG) == FPid) {
      FPid = -1;
      throw std::runtime_error("the private cupsd ended at once (see " + out + ")");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  throw std::runtime_error("the private cupsd does not answer");
}

void TPrivateCupsd::Stop() {
  // The frozen daemon keeps its socket, so clients can still connect but get no reply until
  // Resume.
  kill(FPid, SIGSTOP);
  FStopped = true;
}

void TPrivateCupsd::Resume() {
  kill(FPid, SIGCONT);
  FStopped = false;
}

void TPrivateCupsd::Kill() {
  kill(FPid, SIGKILL);
  int status = 0;
  // Waits until the process is really gone, so no zombie remains and Start can be called again.
  waitpid(FPid, &status, 0);
  FPid = -1;
  FStopped = false;
}

bool TPrivateCupsd::RemountSpool(const std::string& Options) {
  // Without a mount of its own there is nothing to change, and the answer is false.
  return FMounted &&
         std::system(("mount -o remount," + Options + " '" + FDir + "/spool' 2>/dev/null").c_str()) == 0;
}

// A connection of its own each time: the daemon may have been killed and started again since the last.
http_t* TPrivateCupsd::Connect() const {
  // The 1 asks for a blocking connection, and 5000 limits connecting to five seconds.
  return httpConnect2(Socket().c_str(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1, 5000,
                      nullptr);
}

bool TPrivateCupsd::Answers() const {
  http_t* http = Connect();
  if (!http) return false;
  ippDelete(cupsDoRequest(http, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"));
  // The HTTP status decides, not the IPP one: while Start waits there is no queue yet, and an
  // answer that no default exists still shows a working daemon.
  const bool answered = httpGetStatus(http) == HTTP_STATUS_OK;
  httpClose(http);
  return answered;
}

std::vector<ipp_jstate_t> TPrivateCupsd::JobStates() const {
  std::vector<ipp_jstate_t> states;
  http_t* http = Connect();
  // Throws, so that an unreachable daemon is not taken for one without jobs.
  if (!http) throw std::runtime_error("the private cupsd cannot be reached");
  cups_job_t* jobs = nullptr;
  const int n = cupsGetJobs2(http, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
  for (int i = 0; i < n; ++i) states.push_back(jobs[i].state);
  cupsFreeJobs(n, jobs);
  httpClose(http);
  return states;
}

bool TPrivateCupsd::NoJobLeft() const {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    bool left = false;
    // The states up to stopped (pending, held, processing, stopped) are unfinished; cancelled,
    // aborted and completed have higher values.
    for (ipp_jstate_t state : JobStates()) left = left || state <= IPP_JSTATE_STOPPED;
    if (!left) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace vcl::test
