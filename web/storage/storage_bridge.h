#pragma once

// The browser's storage as the record's backend sees it (web/storage/storage_bridge.js). Each
// call answers "ok:<text>", "absent:" or "refused:<why>" in a buffer the caller frees.
extern "C" {
char* hoops_storage_read(const char* path);
char* hoops_storage_write(const char* path, const char* text);
}
