// Vibration (see js_imports.h). navigator.vibrate is missing on some browsers (iOS Safari)
// and may throw or return false before the first user gesture: both mean "stay still".
// Before the page's first gesture Chromium refuses it with a console error per call, so
// nothing is asked until the user has touched the page.
mergeInto(LibraryManager.library, {
  digitrunner_vibrate: function (pattern, count) {
    if (typeof navigator === 'undefined' || typeof navigator.vibrate !== 'function') return;
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
    var ms = [];
    for (var i = 0; i < count; i++) ms.push(HEAP32[(pattern >> 2) + i]);
    try {
      navigator.vibrate(ms);
    } catch (e) {
      // A refused vibration is not worth a console line per hit.
    }
  },
});
