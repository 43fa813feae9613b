#pragma once
// The store's folder kept in the browser's IndexedDB (emscripten's IDBFS), for the web build.
//
// Design note. The page's file system lives in memory; IDBFS copies a mounted folder to and from
// IndexedDB, asynchronously. So the folder is mounted and filled from IndexedDB before the store
// opens (mount), and copied back after each write the store committed and when the page is
// hidden or closed (the last moment a phone's browser promises), never on a timer alone. One
// copy runs at a time: a write during a copy asks for another once it ends, so the last write is
// always copied. A copy the browser refuses (quota, private browsing) reaches the store as a
// lost write, which shows the player the same notice as a full disk.
#include <functional>
#include <string>

namespace snack {

class Store;

class WebStorage {
 public:
  // Mounts IDBFS on folder (made when missing) and loads what the browser kept there; ready is
  // called once that is done, with an empty error or the browser's one-line reason (the folder
  // then works in memory only).
  static void mount(const std::string& folder, std::function<void(const std::string& error)> ready);
  // Copies the folder back after each of store's committed writes and when the page is hidden.
  static void attach(Store& store);
  // Stops reporting to the store (before it goes); a copy in flight still finishes.
  static void detach();
  // Starts a copy to IndexedDB now, or after the one in flight.
  static void sync();
  // Copies finished since the page opened, and whether one is running (tests and benchmarks).
  static int syncsDone();
  static bool syncing();

  // The page's callbacks (exported to JavaScript).
  static void mounted(const char* error);
  static void synced(const char* error);
};

}  // namespace snack
