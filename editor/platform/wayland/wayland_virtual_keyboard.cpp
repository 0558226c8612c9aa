#include "platform/wayland/wayland_virtual_keyboard.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "platform/wayland/wayland_keymap.h"
#include "virtual_keyboard-client-protocol.h"

namespace clipcase::wayland {

namespace {

constexpr std::uint32_t kKeymapFormatXkbV1 = WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1;
constexpr std::uint32_t kReleased = WL_KEYBOARD_KEY_STATE_RELEASED;
constexpr std::uint32_t kPressed = WL_KEYBOARD_KEY_STATE_PRESSED;

// Key events carry a time in milliseconds from an arbitrary start.
std::uint32_t nowMilliseconds() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// The keymap in a sealed memory file, with its closing null, as the
// compositor maps it; -1 when none could be made.
int keymapFile(std::uint32_t& size) {
  const std::string text = keymapText();
  size = static_cast<std::uint32_t>(text.size() + 1);
  const int fd = memfd_create("clipcase-keymap", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) return -1;
  std::size_t written = 0;
  while (written < size) {
    const ssize_t n = write(fd, text.c_str() + written, size - written);
    if (n <= 0) {
      close(fd);
      return -1;
    }
    written += static_cast<std::size_t>(n);
  }
  fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL);
  return fd;
}

}  // namespace

std::unique_ptr<VirtualKeyboard> VirtualKeyboard::bind(Connection& connection, wl_seat* seat) {
  if (seat == nullptr) return nullptr;
  auto* manager = reinterpret_cast<zwp_virtual_keyboard_manager_v1*>(
      connection.bind(zwp_virtual_keyboard_manager_v1_interface, 1));
  if (manager == nullptr) return nullptr;
  return std::unique_ptr<VirtualKeyboard>(new VirtualKeyboard(connection, manager, seat));
}

VirtualKeyboard::VirtualKeyboard(Connection& connection, zwp_virtual_keyboard_manager_v1* manager,
                                 wl_seat* seat)
    : connection_(connection), manager_(manager), seat_(seat) {}

VirtualKeyboard::~VirtualKeyboard() {
  if (keyboard_ != nullptr) zwp_virtual_keyboard_v1_destroy(keyboard_);
  zwp_virtual_keyboard_manager_v1_destroy(manager_);
}

// On the connection's thread.
bool VirtualKeyboard::ensureKeyboard() {
  if (keyboard_ != nullptr) return true;
  std::uint32_t size = 0;
  const int fd = keymapFile(size);
  if (fd < 0) return false;
  keyboard_ = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager_, seat_);
  // The request carries a copy of the descriptor.
  zwp_virtual_keyboard_v1_keymap(keyboard_, kKeymapFormatXkbV1, fd, size);
  close(fd);
  return true;
}

bool VirtualKeyboard::send(const KeyStrokes& keys) {
  std::vector<KeyChord> chords;
  for (const KeyStroke& stroke : keys) {
    auto chord = chordFor(stroke);
    if (!chord) return false;
    chords.push_back(std::move(*chord));
  }
  bool sent = false;
  const bool ran = connection_.run([&] {
    if (!ensureKeyboard()) return;
    for (const KeyChord& chord : chords) {
      const std::uint32_t time = nowMilliseconds();
      for (const std::uint32_t modifier : chord.modifierKeys) {
        zwp_virtual_keyboard_v1_key(keyboard_, time, modifier, kPressed);
      }
      // The modifiers' state, as the keymap gives it for the keys held.
      zwp_virtual_keyboard_v1_modifiers(keyboard_, chord.modifierMask, 0, 0, 0);
      zwp_virtual_keyboard_v1_key(keyboard_, time, chord.key, kPressed);
      zwp_virtual_keyboard_v1_key(keyboard_, time, chord.key, kReleased);
      for (auto it = chord.modifierKeys.rbegin(); it != chord.modifierKeys.rend(); ++it) {
        zwp_virtual_keyboard_v1_key(keyboard_, time, *it, kReleased);
      }
      zwp_virtual_keyboard_v1_modifiers(keyboard_, 0, 0, 0, 0);
    }
    sent = true;
  });
  return ran && sent && connection_.alive();
}

}  // namespace clipcase::wayland
