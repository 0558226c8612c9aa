// Stands in for other applications' windows in tests: one window, with a
// title and a way of answering (becoming active, losing the focus, a key
// held down, fetching the clipboard), and a log of what the program asked
// of it and sent to it, in order.
#pragma once

#include <QClipboard>
#include <QGuiApplication>
#include <QStringList>
#include <memory>
#include <optional>

#include "platform/desktop_windows.h"

class FakeDesktopWindows : public clipcase::DesktopWindows {
 public:
  static constexpr WindowId kWindow = 0x2a;

  // The other program's window; nullopt while it does not run.
  std::optional<QString> windowTitle;
  bool acceptsActivation = true;
  // How many times the window reads as not active after the activation
  // request before it reads as active; -1 for never.
  int inactivePolls = 0;
  // How many times, once active, it reads as active before another window
  // takes the focus; -1 for ever.
  int activeReads = -1;
  // Whether a key reads as held down all the while.
  bool keyHeld = false;
  // After how many sends a key reads as held down; -1 for never.
  int keyHeldFromSend = -1;
  // The send that fails (0 for the first); -1 for none.
  int failingSend = -1;
  // How many times the clipboard's fetch reads as not done before it reads
  // as done; -1 for never.
  int unfetchedPolls = 0;

  // "find <title>", "activate", "active" (each time it reads so), "watch"
  // (a fetch of the clipboard watched), "fetched", "send <keys>".
  QStringList log;
  // The clipboard's text at each send.
  QStringList clipboardAtSend;
  int polls = 0;
  int fetchPolls = 0;

  std::optional<WindowId> findByTitle(const QString& title) override {
    log << QStringLiteral("find ") + title;
    if (windowTitle && *windowTitle == title) return kWindow;
    return std::nullopt;
  }

  bool activate(WindowId window) override {
    log << QStringLiteral("activate");
    activated_ = window == kWindow && acceptsActivation;
    return acceptsActivation;
  }

  bool isActive(WindowId) override {
    if (!activated_) return false;
    ++polls;
    if (inactivePolls < 0 || polls <= inactivePolls) return false;
    if (activeReads >= 0 && activeReadsSoFar_++ >= activeReads) return false;
    log << QStringLiteral("active");
    return true;
  }

  bool keyboardIdle() override {
    return !keyHeld && (keyHeldFromSend < 0 || sends_ < keyHeldFromSend);
  }

  bool send(const clipcase::KeyStrokes& keys) override {
    QStringList described;
    for (const clipcase::KeyStroke& key : keys) described << clipcase::describe(key);
    log << QStringLiteral("send ") + described.join(u' ');
    clipboardAtSend << QGuiApplication::clipboard()->text();
    return sends_++ != failingSend;
  }

  std::unique_ptr<clipcase::ClipboardFetch> watchClipboardFetch(WindowId window) override {
    log << QStringLiteral("watch");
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

  bool activated_ = false;
  int activeReadsSoFar_ = 0;
  int sends_ = 0;
};
