// Audio unlock (see js_imports.h). Browsers start an AudioContext suspended until a user
// gesture, and phones accept the resume only at the end of one (touchend, click). Emscripten's
// own unlock tries once, on mousedown/touchstart, which a phone refuses: so resume on every
// gesture end, for as long as the page lives — iOS also suspends a running context after an
// interruption (a call, the app switcher), and the next tap must bring it back.
mergeInto(LibraryManager.library, {
  digitrunner_audio_install_unlock__deps: ['$AL'],
  digitrunner_audio_install_unlock: function () {
    if (globalThis.digitrunnerAudioUnlockInstalled) return;
    globalThis.digitrunnerAudioUnlockInstalled = true;
    var resume = function () {
      if (globalThis.digitrunnerAudioSuspended) return;  // a hidden page stays quiet
      for (var id in AL.contexts) {
        var ctx = AL.contexts[id] && AL.contexts[id].audioCtx;
        if (ctx && ctx.state !== 'running' && ctx.state !== 'closed') ctx.resume();
      }
    };
    ['pointerup', 'touchend', 'click', 'keydown'].forEach(function (e) {
      window.addEventListener(e, resume, true);
    });
  },
  digitrunner_audio_suspend__deps: ['$AL'],
  digitrunner_audio_suspend: function (suspended) {
    globalThis.digitrunnerAudioSuspended = !!suspended;
    for (var id in AL.contexts) {
      var ctx = AL.contexts[id] && AL.contexts[id].audioCtx;
      if (!ctx || ctx.state === 'closed') continue;
      if (suspended) ctx.suspend(); else ctx.resume().catch(function () {});
    }
  },
  digitrunner_audio_locked__deps: ['$AL'],
  digitrunner_audio_locked: function () {
    for (var id in AL.contexts) {
      var ctx = AL.contexts[id] && AL.contexts[id].audioCtx;
      if (ctx && ctx.state !== 'running') return 1;
    }
    return 0;
  },
});
