// A keyboard for the end-to-end tests on a Wayland compositor that has no
// input devices (sway headless): one virtual keyboard, made at the start
// and kept until standard input ends, so the seat has a keyboard all the
// while (a keyboard made just before its keys may lose the first).  Each
// line of standard input is typed in the keystroke notation Copy all uses
// ("^+v", "%e", "{TAB}^v"); "ok" or "failed" is printed after each, once
// the compositor has handled it.
// Usage: wayland_test_keyboard   (WAYLAND_DISPLAY names the compositor)
#include <QCoreApplication>
#include <QString>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

#include "copyall/keystroke_notation.h"
#include "platform/wayland/wayland_connection.h"
#include "platform/wayland/wayland_virtual_keyboard.h"

int main() {
  using namespace std::chrono_literals;
  using clipcase::wayland::Connection;
  auto connection = Connection::open();
  if (!connection) {
    std::fprintf(stderr, "wayland_test_keyboard: no Wayland compositor\n");
    return 2;
  }
  auto* seat = reinterpret_cast<wl_seat*>(connection->bind(wl_seat_interface, 1));
  auto keyboard = clipcase::wayland::VirtualKeyboard::bind(*connection, seat);
  if (!keyboard) {
    std::fprintf(stderr, "wayland_test_keyboard: the compositor has no virtual keyboards\n");
    return 2;
  }
  connection->start();
  // An empty stroke list makes the keyboard and types nothing.
  const bool made = keyboard->send({}) && connection->roundtrip(5s);
  std::puts(made ? "ready" : "failed");
  std::fflush(stdout);
  std::string line;
  while (made && std::getline(std::cin, line)) {
    bool typed = false;
    try {
      typed = keyboard->send(clipcase::parseKeystrokes(QString::fromStdString(line))) &&
              connection->roundtrip(5s);
    } catch (const clipcase::KeystrokeNotationError& error) {
      std::fprintf(stderr, "wayland_test_keyboard: %s\n", error.what());
    }
    std::puts(typed ? "ok" : "failed");
    std::fflush(stdout);
  }
  connection->stop();
  keyboard.reset();
  if (seat != nullptr) wl_seat_destroy(seat);
  return made ? 0 : 1;
}
