// Stands in for other programs' windows in tests: the windows listed, one
// of which (kWindow) answers as set (becoming active, losing the focus, a
// key held down, fetching the clipboard), and a log of what the program
// asked of them and sent, in order.
#pragma once

#include <QClipboard>
#include <QGuiApplication>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "platform/desktop_windows.h"

class FakeDesktopWindows : public clipcase::DesktopWindows {
 public:
  static constexpr WindowId kWindow = 0x2a;

  // The windows listed, most recently active first.
  std::vector<clipcase::DesktopWindow> shown;
  // Whether the desktop lets programs type into others at all.
  bool canType = true;
  bool acceptsActivation = true;
  // How many times the window reads as not active after the activation
  // request before it reads as active; -1 for never.
  int inactivePolls = 0;
  // How many times, once active, it reads as active before another window
  // takes the focus; -1 for ever.
  int activeReads = -1;
  // Whether a key reads as held down all the while.
  bool keyHeld = false;
  // How many times the keyboard reads as busy before it reads as idle.
  int busyKeyboardReads = 0;
  // After how many sends a key reads as held down; -1 for never.
  int keyHeldFromSend = -1;
  // The send that fails (0 for the first); -1 for none.
  int failingSend = -1;
  // How many times the clipboard's fetch reads as not done before it reads
  // as done; -1 for never.
  int unfetchedPolls = 0;
  // Whether the platform cannot tell when the clipboard is fetched.
  bool fetchUnknown = false;
  // Whether the platform serves the clipboard itself (publishText).
  bool publishesItself = false;

  // "windows" (listed), "activate", "active" (each time it reads so),
  // "watch" (a fetch of the clipboard watched), "fetched", "send <keys>".
  QStringList log;
  // The window activated; 0 for none.
  WindowId activatedWindow = 0;
  // The clipboard's text at each send.
  QStringList clipboardAtSend;
  // The texts handed to publishText.
  QStringList published;
  int polls = 0;
  int fetchPolls = 0;

  // Lists just the one window that answers, titled `title`.
  void showWindow(const QString& title) { shown = {{kWindow, title}}; }

  bool canTypeIntoOthers() override { return canType; }

  std::vector<clipcase::DesktopWindow> windows() override {
    log << QStringLiteral("windows");
    return shown;
  }

  bool activate(WindowId window) override {
    log << QStringLiteral("activate");
    activatedWindow = window;
    return acceptsActivation;
  }

  bool isActive(WindowId window) override {
    if (activatedWindow != window || window != kWindow || !acceptsActivation) return false;
    ++polls;
    if (inactivePolls < 0 || polls <= inactivePolls) return false;
    if (activeReads >= 0 && activeReadsSoFar_++ >= activeReads) return false;
    log << QStringLiteral("active");
    return true;
  }

  bool keyboardIdle() override {
    if (busyKeyboardReads > 0) {
      --busyKeyboardReads;
      return false;
    }
    return !keyHeld && (keyHeldFromSend < 0 || sends_ < keyHeldFromSend);
  }

  bool send(const clipcase::KeyStrokes& keys) override {
    QStringList described;
    for (const clipcase::KeyStroke& key : keys) described << clipcase::describe(key);
    log << QStringLiteral("send ") + described.join(u' ');
    clipboardAtSend << QGuiApplication::clipboard()->text();
    return sends_++ != failingSend;
  }

  bool publishText(const QString& text) override {
    published << text;
    return publishesItself;
  }

  std::unique_ptr<clipcase::ClipboardFetch> watchClipboardFetch(WindowId window) override {
    log << QStringLiteral("watch");
    if (fetchUnknown) return nullptr;
    return std::make_unique<Fetch>(*this, window == kWindow);
  }

 private:
  class Fetch final : public clipcase::ClipboardFetch {
   public:
    Fetch(FakeDesktopWindows& windows, bool ofTheWindow) : windows_(windows), of_(ofTheWindow) {}
    bool done() override {
      ++windows_.fetchPolls;
      if (!of_ || windows_.unfetchedPolls < 0 || windows_.fetchPolls <= windows_.unfetchedPolls) {
        return false;
      }
      if (!reported_) windows_.log << QStringLiteral("fetched");
      reported_ = true;
      return true;
    }

   private:
    FakeDesktopWindows& windows_;
    bool of_;
    bool reported_ = false;
  };

  int activeReadsSoFar_ = 0;
  int sends_ = 0;
};
