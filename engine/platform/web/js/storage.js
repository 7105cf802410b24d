// Storage and remote configuration imports (see js_imports.h). localStorage throws in some
// private modes and when full: every access is caught and reported as a failure code, so the
// game falls back to memory instead of stopping. A full store is told apart from one that
// refuses everything: what it holds can still be read. Strings go to C++ in two steps (length, then
// copy into a buffer C++ allocated): nothing here allocates in the wasm heap.
mergeInto(LibraryManager.library, {
  $digitrunnerStorage: {
    prefix: 'digitrunner:',
    parked: null,
    park: function (text) {
      digitrunnerStorage.parked = text;
      return lengthBytesUTF8(text);
    },
    // Browsers name the quota error differently (Firefox once used its own code).
    isQuotaError: function (e) {
      return !!e && (e.name === 'QuotaExceededError' || e.name === 'NS_ERROR_DOM_QUOTA_REACHED' ||
                     e.code === 22 || e.code === 1014);
    },
  },

  digitrunner_storage_available__deps: ['$digitrunnerStorage'],
  digitrunner_storage_available: function () {
    var probe = digitrunnerStorage.prefix + '__probe';
    try {
      localStorage.setItem(probe, '1');
      var ok = localStorage.getItem(probe) === '1';
      localStorage.removeItem(probe);
      return ok ? 1 : 0;
    } catch (e) {
      if (!digitrunnerStorage.isQuotaError(e)) return 0;
      // Full: readable still, so the saved progress is not hidden.
      try {
        localStorage.getItem(probe);
        return 2;
      } catch (e2) {
        return 0;
      }
    }
  },

  digitrunner_storage_read__deps: ['$digitrunnerStorage'],
  digitrunner_storage_read: function (key, keyLength) {
    try {
      var value = localStorage.getItem(digitrunnerStorage.prefix + UTF8ToString(key, keyLength));
      if (value === null) return -1;
      return digitrunnerStorage.park(value);
    } catch (e) {
      return -2;
    }
  },

  digitrunner_storage_list__deps: ['$digitrunnerStorage'],
  digitrunner_storage_list: function () {
    try {
      var prefix = digitrunnerStorage.prefix;
      var keys = [];
      for (var i = 0; i < localStorage.length; ++i) {
        var name = localStorage.key(i);
        if (name !== null && name.indexOf(prefix) === 0 && name !== prefix + '__probe') {
          keys.push(name.substring(prefix.length));
        }
      }
      return digitrunnerStorage.park(JSON.stringify(keys));
    } catch (e) {
      return -2;
    }
  },

  digitrunner_storage_take__deps: ['$digitrunnerStorage'],
  digitrunner_storage_take: function (buffer, size) {
    stringToUTF8(digitrunnerStorage.parked === null ? '' : digitrunnerStorage.parked, buffer, size);
    digitrunnerStorage.parked = null;
  },

  digitrunner_storage_write__deps: ['$digitrunnerStorage'],
  digitrunner_storage_write: function (key, keyLength, value, valueLength) {
    try {
      localStorage.setItem(digitrunnerStorage.prefix + UTF8ToString(key, keyLength), UTF8ToString(value, valueLength));
      return 1;
    } catch (e) {
      return digitrunnerStorage.isQuotaError(e) ? 2 : 0;
    }
  },

  digitrunner_storage_erase__deps: ['$digitrunnerStorage'],
  digitrunner_storage_erase: function (key, keyLength) {
    try {
      localStorage.removeItem(digitrunnerStorage.prefix + UTF8ToString(key, keyLength));
      return 1;
    } catch (e) {
      return 0;
    }
  },

  // Quoted: the page sets this name, so a minifier must not rename it.
  digitrunner_remote_config_length: function () {
    var text = globalThis['digitrunnerRemoteConfigText'];
    return typeof text === 'string' ? lengthBytesUTF8(text) : -1;
  },

  digitrunner_remote_config_copy: function (buffer, size) {
    var text = globalThis['digitrunnerRemoteConfigText'];
    stringToUTF8(typeof text === 'string' ? text : '', buffer, size);
  },
});
