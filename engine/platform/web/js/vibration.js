// Vibration (see js_imports.h). navigator.vibrate is missing on some browsers (iOS Safari)
// and may throw or return false before the first user gesture: both mean "stay still".
mergeInto(LibraryManager.library, {
  digitrunner_vibrate: function (pattern, count) {
    if (typeof navigator === 'undefined' || typeof navigator.vibrate !== 'function') return;
    var ms = [];
    for (var i = 0; i < count; i++) ms.push(HEAP32[(pattern >> 2) + i]);
    try {
      navigator.vibrate(ms);
    } catch (e) {
      // A refused vibration is not worth a console line per hit.
    }
  },
});
