/*
 * Connects IDBFS's asynchronous callbacks to the static methods through one shared State. mount()
 * ends in mounted() and the caller's ready; sync() ends in synced(), which may start the next
 * copy. mount() must come first, because it also installs the reporter that later copies answer
 * through.
 */
#include "platform/sdl/web_storage.h"

#include <emscripten.h>

#include <vector>

#include "platform/store/store.h"

namespace snack {
namespace {

struct State {
  std::string folder;
  std::function<void(const std::string&)> ready;
  Store* store = nullptr;
  bool syncing = false;
  bool again = false;  // a write came during the copy in flight
  int done = 0;
};

State& state() {
  static State s;
  return s;
}

// JavaScript's side: IDBFS calls back into the exported functions below with null or a reason.
EM_JS(void, snack_idbfs_mount, (const char* folder), {
  const path = UTF8ToString(folder);
  const report = (fn, err) => {
    if (!err) return fn(0);
    const text = String(err && (err.name || err.message) || err);
    const size = lengthBytesUTF8(text) + 1;
    const p = _malloc(size);
    stringToUTF8(text, p, size);
    fn(p);
    _free(p);
  };
  Module.snackReportStorage = report;
  try {
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    // A mount that throws reports through the same callback as a failed load, so ready runs either
    // way.
    return report(_snack_web_storage_mounted, e);
  }
  FS.syncfs(true, (err) => report(_snack_web_storage_mounted, err));
});

// false copies memory to IndexedDB; the true used when mounting loads the other way.
EM_JS(void, snack_idbfs_sync, (), {
  FS.syncfs(false, (err) => Module.snackReportStorage(_snack_web_storage_synced, err));
});

// The flag on Module keeps a second attach() from adding the listeners twice. They stay after
// detach() and still start copies.
EM_JS(void, snack_idbfs_watch_page, (), {
  if (Module.snackWatchingPage) return;
  Module.snackWatchingPage = true;
  const flush = () => _snack_web_storage_sync();
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') flush(); });
  window.addEventListener('pagehide', flush);
});

}  // namespace

void WebStorage::mount(const std::string& folder, std::function<void(const std::string& error)> ready) {
  state().folder = folder;
  state().ready = std::move(ready);
  snack_idbfs_mount(folder.c_str());
}

void WebStorage::mounted(const char* error) {
  // Taken out of the state before the call, so ready may itself call mount() without its new
  // callback being wiped.
  auto ready = std::move(state().ready);
  state().ready = nullptr;
  if (ready) ready(error ? error : "");
}

void WebStorage::attach(Store& store) {
  state().store = &store;
  store.onCommitted = [](const std::vector<std::string>&) { sync(); };
  snack_idbfs_watch_page();
}

void WebStorage::detach() {
  if (state().store) state().store->onCommitted = nullptr;
  state().store = nullptr;
}

void WebStorage::sync() {
  State& s = state();
  // Requests during a copy fold into one: three writes in that time set again and lead to a single
  // further copy.
  if (s.syncing) {
    s.again = true;
    return;
  }
  s.syncing = true;
  s.again = false;
  snack_idbfs_sync();
}

void WebStorage::synced(const char* error) {
  State& s = state();
  // Cleared before the sync() below, which would otherwise only set again and return. Refused
  // copies count in done too.
  s.syncing = false;
  ++s.done;
  if (error && s.store) s.store->reportLostWrite(std::string("the browser's storage refused it: ") + error);
  if (s.again) sync();
}

int WebStorage::syncsDone() { return state().done; }
bool WebStorage::syncing() { return state().syncing; }

}  // namespace snack

extern "C" {
EMSCRIPTEN_KEEPALIVE void snack_web_storage_mounted(const char* error) { snack::WebStorage::mounted(error); }
EMSCRIPTEN_KEEPALIVE void snack_web_storage_synced(const char* error) { snack::WebStorage::synced(error); }
EMSCRIPTEN_KEEPALIVE void snack_web_storage_sync() { snack::WebStorage::sync(); }
}
