// The printer object when the printing system fails under a job: each case runs a cupsd of its own
// (private_cupsd.h) and makes it fail before or during the job. Every case must end in a clear error within the
// printer's time limit, with the abort procedure running all the while, and leave no job held or pending once
// the daemon is back.
#include <gtest/gtest.h>
#include <regex.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/sysutils.h"
#include "gdi/gdi.h"
#include "print_queue.h"
#include "printers/printers.h"
#include "private_cupsd.h"

namespace vcl {
namespace {

using test::TPrivateCupsd;
using TClock = std::chrono::steady_clock;

// Short, so that the cases do not wait the default 30 s each.
constexpr int kLimitMs = 1500;
// For the cases that must end the wait long before any limit would.
constexpr int kLongLimitMs = 5000;

// A 256 x 256 picture of noise: its PDF (about 200 KB, deflate cannot shrink noise) goes over in a dozen pieces
// and does not fit a small spool.
struct TNoise {
  BITMAPINFO Info = test::DibHeader(256, 256);
  std::vector<std::uint32_t> Bits = std::vector<std::uint32_t>(256 * 256);
  TNoise() {
    std::uint32_t x = 12345;
    for (std::uint32_t& b : Bits) {
      x = x * 1664525u + 1013904223u;
      b = x >> 8;
    }
  }
};

// Whether Text is all of what the extended regular expression Pattern matches (POSIX regex: std::regex trips a
// false warning of GCC 12 under the sanitizers).
bool Matches(const std::string& Text, const char* Pattern) {
  regex_t re;
  if (regcomp(&re, ("^(" + std::string(Pattern) + ")$").c_str(), REG_EXTENDED | REG_NOSUB) != 0) return false;
  const bool matched = regexec(&re, Text.c_str(), 0, nullptr, 0) == 0;
  regfree(&re);
  return matched;
}

struct TFault {
  const char* Name;
  long SpoolBytes;                               // 0: the spool on disk; else a tmpfs of that size
  std::function<bool(TPrivateCupsd&)> Before;    // before the job; false: cannot be done here (skip)
  std::function<void(TPrivateCupsd&)> MidJob;    // at the first run of the abort procedure, once the job is sent
  const char* Error;                             // the error's text (a regular expression)
  bool Waits;                                    // the error comes only after the time limit
  std::function<void(TPrivateCupsd&)> Recover;   // brings the daemon back; nullptr: it stays as it is
};

void PrintTo(const TFault& Fault, std::ostream* Out) { *Out << Fault.Name; }

const char* const kStore =
    "The printing system \\(CUPS at /tmp/[^ ]*/cups\\.sock\\) could not store the document: Request Entity Too "
    "Large \\(HTTP 413\\); its spool may be full or not writable\\.";
const char* const kSilent = "The printing system \\(CUPS at /tmp/[^ ]*/cups\\.sock\\) did not answer for 1\\.5 seconds\\.";
const char* const kUnreachable =
    "Win32 Error\\.  Code: 1282\\.\nThe printing system is not running or cannot be reached \\(CUPS at "
    "/tmp/[^ ]*/cups\\.sock: Connection refused\\)\\.";

const TFault kFaults[] = {
    {"StoppedBeforeTheFirstJobThenResumed", 0, [](TPrivateCupsd& d) { d.Stop(); return true; }, nullptr, kSilent,
     true, [](TPrivateCupsd& d) { d.Resume(); }},
    {"StoppedMidJobThenResumed", 0, nullptr, [](TPrivateCupsd& d) { d.Stop(); }, kSilent, true,
     [](TPrivateCupsd& d) { d.Resume(); }},
    {"StoppedMidJobNotResumed", 0, nullptr, [](TPrivateCupsd& d) { d.Stop(); }, kSilent, true, nullptr},
    {"KilledMidJobThenRestarted", 0, nullptr, [](TPrivateCupsd& d) { d.Kill(); },
     "The connection to the printing system \\(CUPS at /tmp/[^ ]*/cups\\.sock\\) was lost: (Broken pipe|Connection "
     "reset by peer)\\.", false,
     [](TPrivateCupsd& d) { d.Start(); }},
    {"SpoolUnwritable", 1 << 20, [](TPrivateCupsd& d) { return d.RemountSpool("ro"); }, nullptr, kStore, false,
     [](TPrivateCupsd& d) { ASSERT_TRUE(d.RemountSpool("rw")); }},
    {"SpoolFull", 64 << 10, nullptr, nullptr, kStore, false,
     [](TPrivateCupsd& d) { ASSERT_TRUE(d.RemountSpool("size=8m")); }},
    {"NoScheduler", 0, [](TPrivateCupsd& d) { d.Kill(); return true; }, nullptr, kUnreachable, false,
     [](TPrivateCupsd& d) { d.Start(); }},
};

// A fresh printer object with the short limit, on a cupsd of the test's own.
class TFaultFixture : public ::testing::Test {
 protected:
  void TearDown() override {
    TPrinter::SetAbortProc(nullptr);
    delete SetPrinter(nullptr);  // while its daemon lives: cancels still owed go there
    Cupsd.reset();
  }
  // Starts the daemon; false (the test skips) when it cannot run here.
  bool StartCupsd(long SpoolBytes = 0) {
    delete SetPrinter(nullptr);
    Cupsd = std::make_unique<TPrivateCupsd>(SpoolBytes);
    if (!Cupsd->Unavailable().empty()) return false;
    Printer()->SetTimeLimit(kLimitMs);
    return true;
  }

  // One job of the noise picture; the error's text, "aborted" when the job was given up, or "" when it printed.
  std::string PrintNoise() {
    try {
      TPrinter* printer = Printer();
      printer->BeginDoc();
      StretchDIBits(printer->Handle(), 0, 0, 800, 800, 0, 0, 256, 256, Noise.Bits.data(), &Noise.Info,
                    DIB_RGB_COLORS, SRCCOPY);
      printer->EndDoc();
      return printer->Aborted() ? "aborted" : "";
    } catch (const std::exception& e) {
      return e.what();
    }
  }
  // Milliseconds since Start.
  static long long Since(TClock::time_point Start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - Start).count();
  }
  // The daemon back: the next job prints (delivering first the cancels it was owed), and nothing of a failed job is
  // left held or pending.
  void ExpectTheNextJobPrintsAndNoneIsLeft() {
    EXPECT_EQ(PrintNoise(), "") << "the next job";
    EXPECT_TRUE(Cupsd->NoJobLeft());
    const std::vector<ipp_jstate_t> states = Cupsd->JobStates();
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back(), IPP_JSTATE_COMPLETED);
  }
  // Whether a job is pending, held, processing or stopped on the daemon now.
  bool JobActive() const {
    for (ipp_jstate_t state : Cupsd->JobStates())
      if (state <= IPP_JSTATE_STOPPED) return true;
    return false;
  }

  std::unique_ptr<TPrivateCupsd> Cupsd;
  TNoise Noise;
};

#define VELMORIN_START_PRIVATE_CUPSD(SpoolBytes) \
  do {                                          \
    if (!StartCupsd(SpoolBytes)) GTEST_SKIP() << Cupsd->Unavailable(); \
  } while (0)

class TPrintFault : public TFaultFixture, public ::testing::WithParamInterface<TFault> {
 protected:
  void SetUp() override { VELMORIN_START_PRIVATE_CUPSD(GetParam().SpoolBytes); }
};

TEST_P(TPrintFault, FailsClearlyWithinTheLimitWhileTheAbortProcRunsAndLeavesNoJob) {
  const TFault& fault = GetParam();
  if (fault.Before && !fault.Before(*Cupsd)) GTEST_SKIP() << "cannot make this fault here";
  int calls = 0;
  TClock::time_point last = TClock::now();
  long long longestPause = 0;  // between two runs of the abort procedure
  TPrinter::SetAbortProc([&] {
    if (calls++ == 0 && fault.MidJob) fault.MidJob(*Cupsd);
    longestPause = std::max(longestPause, Since(last));
    last = TClock::now();
    return true;
  });
  const TClock::time_point start = TClock::now();
  const std::string error = PrintNoise();
  const long long waited = Since(start);
  EXPECT_TRUE(Matches(error, fault.Error)) << error;
  EXPECT_FALSE(Printer()->Printing());
  if (fault.Waits) {
    // Silence counts from the last sign of life: not before the limit, and not much after.
    EXPECT_GE(waited, kLimitMs);
    EXPECT_LT(waited, kLimitMs + 3000);
    // The abort procedure ran all the while: every 50 ms, but for the second libcups waits for a server's
    // "100 Continue" before it sends a request's body, on its own.
    EXPECT_GE(calls, 5);
    EXPECT_LT(longestPause, 2000);
  } else {
    EXPECT_LT(waited, kLimitMs);
  }
  if (!fault.Recover) return;
  fault.Recover(*Cupsd);
  ExpectTheNextJobPrintsAndNoneIsLeft();
}

INSTANTIATE_TEST_SUITE_P(Faults, TPrintFault, ::testing::ValuesIn(kFaults),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The abort procedure giving up, or raising, while the daemon is silent: before the first job (BeginDoc asks for
// the printer) or in the middle of one. Either ends the wait at once; nothing is left of the job.
struct TStall {
  const char* Name;
  bool MidJob;
  bool Raise;
  const char* Result;
};

void PrintTo(const TStall& Stall, std::ostream* Out) { *Out << Stall.Name; }

const TStall kStalls[] = {
    {"GivenUpBeforeTheFirstJob", false, false, "Operation aborted"},
    {"GivenUpMidJob", true, false, "aborted"},
    {"RaisingBeforeTheFirstJob", false, true, "raised by the message pump"},
    {"RaisingMidJob", true, true, "raised by the message pump"},
};

class TStalledJob : public TFaultFixture, public ::testing::WithParamInterface<TStall> {
 protected:
  void SetUp() override {
    VELMORIN_START_PRIVATE_CUPSD(0);
    Printer()->SetTimeLimit(kLongLimitMs);
  }
};

TEST_P(TStalledJob, TheAbortProcEndsTheWaitAtOnceAndNoJobIsLeft) {
  const TStall& stall = GetParam();
  if (!stall.MidJob) Cupsd->Stop();
  int calls = 0;
  TPrinter::SetAbortProc([&] {
    ++calls;
    if (calls == 1 && stall.MidJob) Cupsd->Stop();
    if (calls < 2) return true;
    if (stall.Raise) throw std::runtime_error("raised by the message pump");
    return false;
  });
  const TClock::time_point start = TClock::now();
  EXPECT_EQ(PrintNoise(), stall.Result);
  EXPECT_LT(Since(start), kLongLimitMs);
  EXPECT_FALSE(Printer()->Printing());
  EXPECT_EQ(Printer()->Aborted(), !stall.Raise);
  Cupsd->Resume();
  TPrinter::SetAbortProc(nullptr);
  ExpectTheNextJobPrintsAndNoneIsLeft();
}

INSTANTIATE_TEST_SUITE_P(Stalls, TStalledJob, ::testing::ValuesIn(kStalls),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A cancel the daemon could not take (it was killed mid-job) is owed: after its restart the job is held there until
// the printer object is freed, which delivers it.
TEST_F(TFaultFixture, ACancelOwedToAKilledDaemonIsDeliveredWhenThePrinterIsFreed) {
  VELMORIN_START_PRIVATE_CUPSD(0);
  TPrinter::SetAbortProc([&] {
    Cupsd->Kill();
    TPrinter::SetAbortProc(nullptr);
    return true;
  });
  EXPECT_NE(PrintNoise(), "");
  Cupsd->Start();
  EXPECT_TRUE(JobActive()) << "the daemon keeps the job it was given before it was killed";
  delete SetPrinter(nullptr);
  EXPECT_TRUE(Cupsd->NoJobLeft());
  EXPECT_EQ(Cupsd->JobStates(), std::vector<ipp_jstate_t>{IPP_JSTATE_CANCELED});
}

}  // namespace
}  // namespace vcl
