#include "platform/wayland/wayland_clipboard.h"

#include <unistd.h>

#include <algorithm>
#include <optional>

#include "data_control-client-protocol.h"

namespace clipcase::wayland {

namespace {

// Version 2 adds the primary selection, which a terminal's Shift+Insert
// pastes.
constexpr std::uint32_t kManagerVersion = 2;

const char kLatin1Type[] = "STRING";

}  // namespace

const std::vector<std::string>& textMimeTypes() {
  // The Wayland names first, then the X selection targets that XWayland's
  // programs ask by.
  static const std::vector<std::string> types = {"text/plain;charset=utf-8", "text/plain",
                                                 "UTF8_STRING", "TEXT", kLatin1Type};
  return types;
}

std::optional<std::string> textForMimeType(const std::string& mimeType, const QString& text) {
  const auto& types = textMimeTypes();
  if (std::find(types.begin(), types.end(), mimeType) == types.end()) return std::nullopt;
  if (mimeType == kLatin1Type) {
    QString latin1 = text;
    for (QChar& c : latin1) {
      if (c.unicode() > 0xff) c = u'?';
    }
    return latin1.toLatin1().toStdString();
  }
  return text.toUtf8().toStdString();
}

struct Clipboard::Source {
  Clipboard* owner;
  zwlr_data_control_source_v1* proxy;
  QString text;

  static void onSend(void* data, zwlr_data_control_source_v1*, const char* mimeType, int fd) {
    auto* source = static_cast<Source*>(data);
    source->owner->answer(*source, mimeType, fd);
  }
  static void onCancelled(void* data, zwlr_data_control_source_v1*) {
    auto* source = static_cast<Source*>(data);
    source->owner->cancel(*source);
  }
};

namespace {

const zwlr_data_control_source_v1_listener kSourceListener = {&Clipboard::Source::onSend,
                                                              &Clipboard::Source::onCancelled};

}  // namespace

std::unique_ptr<Clipboard> Clipboard::bind(Connection& connection, wl_seat* seat) {
  if (seat == nullptr) return nullptr;
  auto* manager = reinterpret_cast<zwlr_data_control_manager_v1*>(
      connection.bind(zwlr_data_control_manager_v1_interface, kManagerVersion));
  if (manager == nullptr) return nullptr;
  const std::uint32_t version = zwlr_data_control_manager_v1_get_version(manager);
  zwlr_data_control_device_v1* device = zwlr_data_control_manager_v1_get_data_device(manager, seat);
  return std::unique_ptr<Clipboard>(new Clipboard(connection, manager, device, version));
}

Clipboard::Clipboard(Connection& connection, zwlr_data_control_manager_v1* manager,
                     zwlr_data_control_device_v1* device, std::uint32_t version)
    : connection_(connection), manager_(manager), device_(device), version_(version) {
  static const zwlr_data_control_device_v1_listener listener = {&onDataOffer, &onSelection,
                                                                &onFinished, &onSelection};
  zwlr_data_control_device_v1_add_listener(device_, &listener, this);
}

Clipboard::~Clipboard() {
  for (const auto& source : sources_) zwlr_data_control_source_v1_destroy(source->proxy);
  if (device_ != nullptr) zwlr_data_control_device_v1_destroy(device_);
  zwlr_data_control_manager_v1_destroy(manager_);
}

// Other programs' selections are announced as offers; this program reads
// none of them.
void Clipboard::onDataOffer(void*, zwlr_data_control_device_v1*,
                            zwlr_data_control_offer_v1* offer) {
  zwlr_data_control_offer_v1_destroy(offer);
}

void Clipboard::onFinished(void* data, zwlr_data_control_device_v1* device) {
  auto* self = static_cast<Clipboard*>(data);
  zwlr_data_control_device_v1_destroy(device);
  self->device_ = nullptr;
}

bool Clipboard::publish(const QString& text) {
  bool published = false;
  const bool ran = connection_.run([&] {
    if (device_ == nullptr) return;
    offer(zwlr_data_control_manager_v1_create_data_source(manager_), false, text);
    if (version_ >= ZWLR_DATA_CONTROL_DEVICE_V1_SET_PRIMARY_SELECTION_SINCE_VERSION) {
      offer(zwlr_data_control_manager_v1_create_data_source(manager_), true, text);
    }
    published = true;
  });
  return ran && published && connection_.alive();
}

// A source serves one selection: the compositor refuses a source set twice.
void Clipboard::offer(zwlr_data_control_source_v1* proxy, bool primary, const QString& text) {
  auto source = std::make_unique<Source>(Source{this, proxy, text});
  zwlr_data_control_source_v1_add_listener(proxy, &kSourceListener, source.get());
  for (const std::string& type : textMimeTypes()) {
    zwlr_data_control_source_v1_offer(proxy, type.c_str());
  }
  // The source it replaces is cancelled by the compositor.
  if (primary) {
    zwlr_data_control_device_v1_set_primary_selection(device_, proxy);
  } else {
    zwlr_data_control_device_v1_set_selection(device_, proxy);
  }
  sources_.push_back(std::move(source));
}

void Clipboard::answer(Source& source, const char* mimeType, int fd) {
  const auto bytes = textForMimeType(mimeType != nullptr ? mimeType : "", source.text);
  if (!bytes) {
    close(fd);  // a type never offered: the reader gets nothing
    return;
  }
  connection_.writeAndClose(fd, *bytes, [this](bool whole) {
    if (!whole) return;
    lastFetchEnded_ = std::chrono::steady_clock::now().time_since_epoch().count();
    ++fetches_;
  });
}

std::chrono::steady_clock::time_point Clipboard::lastFetchEnded() const {
  return std::chrono::steady_clock::time_point(
      std::chrono::steady_clock::duration(lastFetchEnded_));
}

void Clipboard::cancel(Source& source) {
  zwlr_data_control_source_v1_destroy(source.proxy);
  std::erase_if(sources_, [&](const auto& kept) { return kept.get() == &source; });
}

}  // namespace clipcase::wayland
