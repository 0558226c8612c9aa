// The clipboard and the primary selection served by this program itself,
// through a wlroots compositor's clipboard control: no window and no input
// serial needed, and each program's fetch of the text is seen (the
// compositor hands the fetching program's pipe to this one).  Sources are
// made, answered and ended on the connection's thread.
#pragma once

#include <QString>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/wayland/wayland_connection.h"

struct zwlr_data_control_manager_v1;
struct zwlr_data_control_device_v1;
struct zwlr_data_control_source_v1;
struct zwlr_data_control_offer_v1;
struct wl_seat;

namespace clipcase::wayland {

class Clipboard {
 public:
  // Null when the compositor has no clipboard control.  Call before the
  // connection's thread starts.
  static std::unique_ptr<Clipboard> bind(Connection& connection, wl_seat* seat);
  // Call once the connection's thread has stopped (Connection::stop()).
  ~Clipboard();
  Clipboard(const Clipboard&) = delete;
  Clipboard& operator=(const Clipboard&) = delete;

  // Puts `text` on the clipboard and, where the compositor has one, on the
  // primary selection; false when the requests could not be sent.
  bool publish(const QString& text);
  // How many times a program has fetched the published text as text, all
  // of it, since the program started.
  std::uint64_t fetches() const { return fetches_.load(); }
  // When the last of those fetches ended (the reader took the last byte
  // and was told that there is no more).
  std::chrono::steady_clock::time_point lastFetchEnded() const;

  // One published selection's source (in the source file).
  struct Source;

 private:
  Clipboard(Connection& connection, zwlr_data_control_manager_v1* manager,
            zwlr_data_control_device_v1* device, std::uint32_t version);
  void offer(zwlr_data_control_source_v1* source, bool primary, const QString& text);
  void answer(Source& source, const char* mimeType, int fd);
  void cancel(Source& source);

  static void onDataOffer(void*, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer);
  static void onSelection(void*, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1*) {}
  static void onFinished(void* data, zwlr_data_control_device_v1* device);

  Connection& connection_;
  zwlr_data_control_manager_v1* manager_;
  zwlr_data_control_device_v1* device_;  // null once the compositor finished it
  std::uint32_t version_;
  // On the connection's thread only.
  std::vector<std::unique_ptr<Source>> sources_;
  std::atomic<std::uint64_t> fetches_ = 0;
  std::atomic<std::chrono::steady_clock::rep> lastFetchEnded_ = 0;
};

// The bytes a fetch in `mimeType` gets of `text`, or nullopt for a type
// that is not text.  UTF-8, except for X's STRING, which is Latin-1
// (a character beyond it becomes '?').
std::optional<std::string> textForMimeType(const std::string& mimeType, const QString& text);
// The text types offered, the richest first.
const std::vector<std::string>& textMimeTypes();

}  // namespace clipcase::wayland
