// Shared pieces of the window service tests: a spy window procedure that records messages, and windows made on a
// headless display of the test's own and freed after each test.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "headless.h"
#include "window/headless.h"
#include "window/winapi.h"
#include "window/window_system.h"

namespace vcl::test {

// Records every message its windows receive; handlers may answer chosen messages, the rest goes to DefWindowProcA.
struct TSpy {
  struct TEntry {
    HWND Wnd;
    UINT Msg;
    WPARAM W;
    LPARAM L;
  };
  std::vector<TEntry> Log;
  std::map<UINT, std::function<LRESULT(HWND, TMessage&)>> Handlers;

  WNDPROC Proc() {
    return [this](HWND h, TMessage& m) -> LRESULT {
      Log.push_back({h, m.Msg, m.WParam, m.LParam});
      auto it = Handlers.find(m.Msg);
      if (it != Handlers.end()) return it->second(h, m);
      return DefWindowProcA(h, m);
    };
  }
  // The ids received, in order, by `wnd` (nullptr: any window) among those listed in `only` (empty: all).
  std::vector<UINT> Messages(HWND wnd = nullptr, const std::vector<UINT>& only = {}) const {
    std::vector<UINT> out;
    for (const TEntry& e : Log) {
      if (wnd && e.Wnd != wnd) continue;
      if (!only.empty() && std::find(only.begin(), only.end(), e.Msg) == only.end()) continue;
      out.push_back(e.Msg);
    }
    return out;
  }
  std::vector<TEntry> Entries(UINT msg, HWND wnd = nullptr) const {
    std::vector<TEntry> out;
    for (const TEntry& e : Log)
      if (e.Msg == msg && (!wnd || e.Wnd == wnd)) out.push_back(e);
    return out;
  }
  int Count(UINT msg, HWND wnd = nullptr) const { return int(Entries(msg, wnd).size()); }
  void Clear() { Log.clear(); }
};

// A window procedure whose WM_ERASEBKGND fills with one colour and whose WM_PAINT fills the paint area with another.
struct TPainter {
  TColor Back = clWhite;
  TColor Face = clBlue;
  int Paints = 0;
  int Erases = 0;
  TRect LastPaint;
  bool LastErase = false;
  void Attach(TSpy& spy) {
    spy.Handlers[WM_ERASEBKGND] = [this](HWND h, TMessage& m) -> LRESULT {
      ++Erases;
      TRect r;
      GetClientRect(h, &r);
      HBRUSH b = CreateSolidBrush(COLORREF(Back));
      FillRect(HDC(m.WParam), &r, b);
      DeleteObject(b);
      return 1;
    };
    spy.Handlers[WM_PAINT] = [this](HWND h, TMessage&) -> LRESULT {
      ++Paints;
      PAINTSTRUCT ps;
      BeginPaint(h, &ps);
      LastPaint = ps.rcPaint;
      LastErase = ps.fErase != 0;
      HBRUSH b = CreateSolidBrush(COLORREF(Face));
      FillRect(ps.hdc, &ps.rcPaint, b);
      DeleteObject(b);
      EndPaint(h, &ps);
      return 0;
    };
  }
};

// What a scroll bar is given for a range of 0..max with a page, at position 0.
inline SCROLLINFO RangeInfo(int max, UINT page) {
  SCROLLINFO si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  si.nMax = max;
  si.nPage = page;
  si.nPos = 0;
  return si;
}

// Every test starts from a fresh window service on a fresh headless display, which go when the test ends.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FSystem = std::make_unique<TWindowSystem>(std::make_unique<THeadlessDisplay>());
    D = HeadlessDisplayOf(*FSystem);
  }
  void TearDown() override {
    for (HWND h : FMade)
      if (IsWindow(h)) DestroyWindow(h);
    Pump();
    FSystem.reset();
  }

  // Spies and painters live as long as the fixture, so the windows that call them are gone first.
  TSpy& Spy() { return FSpies.emplace_back(); }
  TPainter& Painter(TSpy& spy, TColor back = clWhite, TColor face = clBlue) {
    TPainter& p = FPainters.emplace_back();
    p.Back = back;
    p.Face = face;
    p.Attach(spy);
    return p;
  }

  HWND Make(TSpy& spy, DWORD style, TRect bounds, HWND parent = nullptr, DWORD exStyle = 0,
            const char* cls = nullptr, std::uintptr_t id = 0) {
    HWND h = CreateWindowExA(exStyle, cls, "test", style, bounds.Left, bounds.Top, bounds.Width(), bounds.Height(),
                             parent, id, nullptr, spy.Proc());
    EXPECT_NE(h, nullptr);
    FMade.push_back(h);
    return h;
  }
  // A visible top-level window without a frame.
  HWND Top(TSpy& spy, TRect bounds, DWORD style = 0, DWORD exStyle = 0) {
    return Make(spy, WS_POPUP | WS_VISIBLE | style, bounds, nullptr, exStyle);
  }
  HWND Child(TSpy& spy, HWND parent, TRect bounds, DWORD style = 0, DWORD exStyle = 0, const char* cls = nullptr) {
    return Make(spy, WS_CHILD | WS_VISIBLE | style, bounds, parent, exStyle, cls);
  }

  // Takes and dispatches messages until none is left; gives how many.
  static int Pump() { return PumpMessages(); }

  // What WM_NCHITTEST says of a point of a window (window coordinates).
  LRESULT Hit(HWND w, TPoint windowPoint) {
    TRect r;
    GetWindowRect(w, &r);
    return SendMessageA(w, WM_NCHITTEST, 0, MakeLParam(r.Left + windowPoint.X, r.Top + windowPoint.Y));
  }
  // A press at a point of a window (window coordinates), moved by Dx, Dy in two steps and released there, the
  // messages it makes handled.
  void DragBy(HWND w, TPoint windowPoint, int Dx, int Dy) {
    TRect r;
    GetWindowRect(w, &r);
    const TPoint at{r.Left + windowPoint.X, r.Top + windowPoint.Y};
    D->AdvanceClock(1000);
    D->MouseDown(at.X, at.Y);
    D->MouseMove(at.X + Dx / 2, at.Y + Dy / 2);
    D->MouseMove(at.X + Dx, at.Y + Dy);
    D->MouseUp(at.X + Dx, at.Y + Dy);
    Pump();
  }
  // A click at a point of a window (window coordinates), the messages it makes handled.
  void ClickAt(HWND w, TPoint windowPoint) {
    TRect r;
    GetWindowRect(w, &r);
    D->AdvanceClock(1000);  // never a double click with the click before
    D->Click(r.Left + windowPoint.X, r.Top + windowPoint.Y);
    Pump();
  }

  TColor Pixel(HWND top, int x, int y) const { return D->SurfaceColor(top, x, y); }
  TColor Shown(HWND top, int x, int y) const { return D->PresentedColor(top, x, y); }
  static TColor Sys(int index) { return TColor(GetSysColor(index)); }

  THeadlessDisplay* D = nullptr;

 private:
  std::unique_ptr<TWindowSystem> FSystem;
  std::vector<HWND> FMade;
  std::deque<TSpy> FSpies;
  std::deque<TPainter> FPainters;
};

}  // namespace vcl::test
