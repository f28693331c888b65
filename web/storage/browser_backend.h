#pragma once

#include <string>

#include "engine/prefs/prefs_backend.h"

namespace web {

/// The saved record in the browser's local storage, as one JSON text under one key,
/// {"version": 1, "rows": {key: {"int": n} | {"text": s}}} (under node,
/// in a file at that path, for the headless runner). Local storage answers synchronously, so a
/// commit is on the browser's storage when it returns and survives a reload. Storage the browser
/// refuses (private mode, switched off, over quota) leaves the game playing in memory; the
/// store's fault puts the game's storage notice on screen.
class BrowserBackend final : public engine::PrefsBackend {
 public:
  explicit BrowserBackend(std::string key) : key_(std::move(key)) {}

  Loaded load() override;
  bool commit(const Resolve& resolve, bool durable) override;
  /// Nothing to do: there is no log, every commit is whole.
  bool checkpoint() override { return true; }
  const std::string& lastError() const override { return error_; }
  std::string where() const override { return "browser storage \"" + key_ + "\""; }

 private:
  std::string key_;
  /// A damaged record that load() kept aside under another key: it may be written over.
  std::string keptAside_;
  std::string error_;
  /// False once a stored record was found that could be neither read nor kept aside.
  bool mayWrite_ = true;
};

}  // namespace web
