// The fixture of the printer object's tests on the private cupsd: a fresh printer object on the default test
// queue for every test, and the queue's page.
#pragma once

#include <gtest/gtest.h>

#include <fstream>

#include "print_queue.h"
#include "printers/printers.h"

namespace vcl {

// The test queue's page at 300 dpi: its PPD's A4 of 595 x 842 pt (2479 x 3508 pixels) with the printable area
// from (18, 36) pt to (577, 806) pt, 559 x 770 pt (2329 x 3208 pixels) from (75, 150).
constexpr int kOffsetX = 75, kOffsetY = 150;

class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VELMORIN_REQUIRE_PRINT_QUEUE();
    test::ResetQueues();
    delete SetPrinter(nullptr);
  }
  void TearDown() override {
    TPrinter::SetAbortProc(nullptr);
    delete SetPrinter(nullptr);
  }
  static bool Delivered() {
    return test::WaitForJobs() && std::ifstream(test::QueueOutput()).good();
  }
};

}  // namespace vcl
