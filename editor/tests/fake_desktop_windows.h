// Stands in for other applications' windows in tests: one window, with a
// title and a way of answering, and a log of what the program asked of it
// and sent to it, in order.
#pragma once

#include <QClipboard>
#include <QGuiApplication>
#include <QStringList>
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
  // Whether a key reads as held down all the while.
  bool keyHeld = false;
  // The send that fails (0 for the first); -1 for none.
  int failingSend = -1;

  // "find <title>", "activate", "active", "send <keys>".
  QStringList log;
  // The clipboard's text at each send.
  QStringList clipboardAtSend;
  int polls = 0;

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
    if (!reportedActive_) log << QStringLiteral("active");
    reportedActive_ = true;
    return true;
  }

  bool keyboardIdle() override { return !keyHeld; }

  bool send(const clipcase::KeyStrokes& keys) override {
    QStringList described;
    for (const clipcase::KeyStroke& key : keys) described << clipcase::describe(key);
    log << QStringLiteral("send ") + described.join(u' ');
    clipboardAtSend << QGuiApplication::clipboard()->text();
    return sends_++ != failingSend;
  }

 private:
  bool activated_ = false;
  bool reportedActive_ = false;
  int sends_ = 0;
};
