#include "platform/wayland/wayland_toplevels.h"

#include <algorithm>
#include <cstring>

#include "foreign_toplevel-client-protocol.h"

namespace clipcase::wayland {

namespace {

// Version 3 adds the parent event, which needs nothing of this program.
constexpr std::uint32_t kManagerVersion = 3;
// A title longer than this is cut: no one writes a pattern for the rest,
// and a client's title must not fill the memory.
constexpr std::size_t kMaxTitleBytes = 16384;

std::string bounded(const char* text) {
  if (text == nullptr) return {};
  return std::string(text, strnlen(text, kMaxTitleBytes));
}

}  // namespace

// The events of a window arrive one by one and apply together at `done`.
struct Toplevels::Handle {
  Toplevels* owner;
  zwlr_foreign_toplevel_handle_v1* proxy;
  Toplevel pending;
  Toplevel shown;
  bool committed = false;
  std::uint64_t activatedAt = 0;  // 0: not since this program started

  static void onTitle(void* data, zwlr_foreign_toplevel_handle_v1*, const char* title) {
    static_cast<Handle*>(data)->pending.title = bounded(title);
  }
  static void onAppId(void* data, zwlr_foreign_toplevel_handle_v1*, const char* appId) {
    static_cast<Handle*>(data)->pending.appId = bounded(appId);
  }
  static void onOutput(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
  static void onState(void* data, zwlr_foreign_toplevel_handle_v1*, wl_array* states) {
    auto* handle = static_cast<Handle*>(data);
    handle->pending.activated = false;
    // An array of 32-bit values; a trailing part of one is ignored.
    const std::size_t count = states != nullptr ? states->size / sizeof(std::uint32_t) : 0;
    for (std::size_t i = 0; i < count; ++i) {
      std::uint32_t state = 0;
      std::memcpy(&state, static_cast<const char*>(states->data) + i * sizeof state, sizeof state);
      if (state == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED)
        handle->pending.activated = true;
    }
  }
  static void onDone(void* data, zwlr_foreign_toplevel_handle_v1*) {
    auto* handle = static_cast<Handle*>(data);
    handle->owner->commit(*handle);
  }
  static void onClosed(void* data, zwlr_foreign_toplevel_handle_v1*) {
    auto* handle = static_cast<Handle*>(data);
    handle->owner->remove(*handle);
  }
  static void onParent(void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {}
};

namespace {

const zwlr_foreign_toplevel_handle_v1_listener kHandleListener = {
    &Toplevels::Handle::onTitle,  &Toplevels::Handle::onAppId,  &Toplevels::Handle::onOutput,
    &Toplevels::Handle::onOutput, &Toplevels::Handle::onState,  &Toplevels::Handle::onDone,
    &Toplevels::Handle::onClosed, &Toplevels::Handle::onParent,
};

}  // namespace

std::unique_ptr<Toplevels> Toplevels::bind(Connection& connection) {
  auto* manager = reinterpret_cast<zwlr_foreign_toplevel_manager_v1*>(
      connection.bind(zwlr_foreign_toplevel_manager_v1_interface, kManagerVersion));
  if (manager == nullptr) return nullptr;
  return std::unique_ptr<Toplevels>(new Toplevels(connection, manager));
}

Toplevels::Toplevels(Connection& connection, zwlr_foreign_toplevel_manager_v1* manager)
    : connection_(connection), manager_(manager) {
  static const zwlr_foreign_toplevel_manager_v1_listener listener = {&onToplevel, &onFinished};
  zwlr_foreign_toplevel_manager_v1_add_listener(manager_, &listener, this);
}

Toplevels::~Toplevels() {
  for (const auto& [id, handle] : handles_) zwlr_foreign_toplevel_handle_v1_destroy(handle->proxy);
  if (manager_ != nullptr) zwlr_foreign_toplevel_manager_v1_destroy(manager_);
}

void Toplevels::onToplevel(void* data, zwlr_foreign_toplevel_manager_v1*,
                           zwlr_foreign_toplevel_handle_v1* handle) {
  static_cast<Toplevels*>(data)->add(handle);
}

void Toplevels::onFinished(void* data, zwlr_foreign_toplevel_manager_v1* manager) {
  auto* self = static_cast<Toplevels*>(data);
  zwlr_foreign_toplevel_manager_v1_destroy(manager);
  self->manager_ = nullptr;
}

void Toplevels::add(zwlr_foreign_toplevel_handle_v1* proxy) {
  auto handle = std::make_unique<Handle>();
  handle->owner = this;
  handle->proxy = proxy;
  zwlr_foreign_toplevel_handle_v1_add_listener(proxy, &kHandleListener, handle.get());
  std::lock_guard lock(mutex_);
  handle->pending.id = ++lastId_;
  handles_.emplace(handle->pending.id, std::move(handle));
}

void Toplevels::commit(Handle& handle) {
  std::lock_guard lock(mutex_);
  if (handle.pending.activated && !handle.shown.activated) handle.activatedAt = ++activations_;
  handle.shown = handle.pending;
  handle.committed = true;
}

void Toplevels::remove(Handle& handle) {
  zwlr_foreign_toplevel_handle_v1_destroy(handle.proxy);
  std::lock_guard lock(mutex_);
  handles_.erase(handle.pending.id);  // ends `handle`
}

std::vector<Toplevel> Toplevels::list() const {
  std::vector<std::pair<std::uint64_t, Toplevel>> ordered;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [id, handle] : handles_) {
      if (handle->committed) ordered.emplace_back(handle->activatedAt, handle->shown);
    }
  }
  std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first > b.first;
    return a.second.id > b.second.id;
  });
  std::vector<Toplevel> windows;
  windows.reserve(ordered.size());
  for (auto& entry : ordered) windows.push_back(std::move(entry.second));
  return windows;
}

bool Toplevels::isActivated(std::uint64_t id) const {
  std::lock_guard lock(mutex_);
  const auto found = handles_.find(id);
  return found != handles_.end() && found->second->committed && found->second->shown.activated;
}

bool Toplevels::activate(std::uint64_t id, wl_seat* seat) {
  bool requested = false;
  const bool ran = connection_.run([&] {
    std::lock_guard lock(mutex_);
    const auto found = handles_.find(id);
    if (found == handles_.end()) return;
    zwlr_foreign_toplevel_handle_v1_activate(found->second->proxy, seat);
    requested = true;
  });
  return ran && requested;
}

}  // namespace clipcase::wayland
