// The printer object when the printing system fails under a job: each case runs a cupsd of its own
// (private_cupsd.h) and makes it fail before or during the job. Every case must end in a clear error within the
// printer's time limit, with the abort procedure running all the while, and leave no job held or pending once
// the daemon is back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <regex>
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

// A 256 x 256 picture of noise: its PDF (about 200 KB, deflate cannot shrink noise) goes over in a dozen pieces
// and does not fit a small spool.
struct TNoise {
  BITMAPINFO Info{};
  std::vector<std::uint32_t> Bits = std::vector<std::uint32_t>(256 * 256);
  TNoise() {
    Info.bmiHeader.biWidth = 256;
    Info.bmiHeader.biHeight = 256;
    Info.bmiHeader.biBitCount = 32;
    Info.bmiHeader.biSizeImage = 256 * 256 * 4;
    std::uint32_t x = 12345;
    for (std::uint32_t& b : Bits) {
      x = x * 1664525u + 1013904223u;
      b = x >> 8;
    }
  }
};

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

class TPrintFault : public ::testing::TestWithParam<TFault> {
 protected:
  void SetUp() override {
    delete SetPrinter(nullptr);
    Cupsd = std::make_unique<TPrivateCupsd>(GetParam().SpoolBytes);
    if (!Cupsd->Unavailable().empty()) GTEST_SKIP() << Cupsd->Unavailable();
    Printer()->SetTimeLimit(kLimitMs);
  }
  void TearDown() override {
    TPrinter::SetAbortProc(nullptr);
    delete SetPrinter(nullptr);  // while its daemon lives: cancels still owed go there
    Cupsd.reset();
  }

  // One job of the noise picture; the error's text, or "" when it printed.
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

  std::unique_ptr<TPrivateCupsd> Cupsd;
  TNoise Noise;
};

TEST_P(TPrintFault, FailsClearlyWithinTheLimitWhileTheAbortProcRunsAndLeavesNoJob) {
  const TFault& fault = GetParam();
  if (fault.Before && !fault.Before(*Cupsd)) GTEST_SKIP() << "cannot make this fault here";
  int calls = 0;
  TPrinter::SetAbortProc([&] {
    if (calls++ == 0 && fault.MidJob) fault.MidJob(*Cupsd);
    return true;
  });
  const TClock::time_point start = TClock::now();
  const std::string error = PrintNoise();
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - start).count();
  EXPECT_TRUE(std::regex_match(error, std::regex(fault.Error))) << error;
  EXPECT_FALSE(Printer()->Printing());
  if (fault.Waits) {
    // Silence counts from the last sign of life: not before the limit, and not much after (the cancel that
    // follows waits a short while of its own).
    EXPECT_GE(waited, kLimitMs);
    EXPECT_LT(waited, kLimitMs + 500 + 3000);
    // The abort procedure ran all the while, every 50 ms or so.
    EXPECT_GE(calls, kLimitMs / 50 / 2);
  } else {
    EXPECT_LT(waited, kLimitMs);
  }
  if (!fault.Recover) return;
  fault.Recover(*Cupsd);
  // The daemon back: the next job prints, and nothing of the failed one is left held or pending.
  EXPECT_EQ(PrintNoise(), "") << "after recovery";
  EXPECT_TRUE(Cupsd->NoJobLeft());
  const std::vector<ipp_jstate_t> states = Cupsd->JobStates();
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.back(), IPP_JSTATE_COMPLETED);
}

INSTANTIATE_TEST_SUITE_P(Faults, TPrintFault, ::testing::ValuesIn(kFaults),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace vcl
