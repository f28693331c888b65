// The browser side of web/storage/browser_backend.cpp. Each call answers "ok:<text>", "absent:"
// or "refused:<why>" in a buffer the caller frees. The record's path names a local storage key
// in a browser and a JSON file under node (the headless runner).
mergeInto(LibraryManager.library, {
  hoops_storage_read: function(key) {
    const name = UTF8ToString(key);
    try {
      let text = null;
      if (typeof localStorage !== 'undefined') {
        text = localStorage.getItem('hoops:' + name);
      } else {
        const fs = require('fs');
        if (fs.existsSync(name + '.json')) text = fs.readFileSync(name + '.json', 'utf8');
      }
      return allocateUTF8(text === null ? 'absent:' : 'ok:' + text);
    } catch (e) {
      return allocateUTF8('refused:' + (e && e.name ? e.name + ': ' + e.message : String(e)));
    }
  },

  hoops_storage_write: function(key, value) {
    const name = UTF8ToString(key);
    const text = UTF8ToString(value);
    try {
      if (typeof localStorage !== 'undefined') {
        localStorage.setItem('hoops:' + name, text);
      } else {
        // Written beside, synced and renamed over: a crash leaves the old record or the new one.
        const fs = require('fs');
        const temporary = name + '.json.new';
        const fd = fs.openSync(temporary, 'w');
        fs.writeSync(fd, text);
        fs.fsyncSync(fd);
        fs.closeSync(fd);
        fs.renameSync(temporary, name + '.json');
      }
      return allocateUTF8('ok:');
    } catch (e) {
      return allocateUTF8('refused:' + (e && e.name ? e.name + ': ' + e.message : String(e)));
    }
  },
});
