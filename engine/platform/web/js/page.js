// Page, loop and input imports (see js_imports.h). The loop and the input events themselves
// go through Emscripten's html5.h; these are the few page touches it has no call for.
mergeInto(LibraryManager.library, {
  digitrunner_page_first_frame: function () {
    var loading = document.getElementById('loading');
    if (loading) loading.style.display = 'none';
    document.body.setAttribute('data-started', '1');
    window.dispatchEvent(new Event('digitrunner-started'));
  },
  digitrunner_page_message: function (text, length) {
    var loading = document.getElementById('loading');
    if (!loading) return;
    loading.textContent = UTF8ToString(text, length);
    loading.style.display = 'flex';
  },
  digitrunner_console_line: function (text, length) {
    console.log(UTF8ToString(text, length));
  },
  digitrunner_device_memory_mb: function () {
    var gb = (typeof navigator !== 'undefined' && navigator.deviceMemory) || 0;
    return Math.round(gb * 1024);
  },
  // navigator.userAgent, a line break, then the platform hint (client hints where the browser
  // has them, else navigator.platform); cut to `size` bytes.
  digitrunner_device_browser: function (buffer, size) {
    var nav = typeof navigator !== 'undefined' ? navigator : {};
    var hint = (nav.userAgentData && nav.userAgentData.platform) || nav.platform || '';
    stringToUTF8(String(nav.userAgent || '') + '\n' + String(hint), buffer, size);
  },
  digitrunner_device_touch_points: function () {
    return (typeof navigator !== 'undefined' && navigator.maxTouchPoints) || 0;
  },
  // ?scale=R in the page's address: the largest pixel ratio to draw at, for measuring; 0 when
  // absent or not a number from 0.25 to 8.
  digitrunner_page_scale_override: function () {
    var r = Number(new URLSearchParams(location.search).get('scale'));
    return r >= 0.25 && r <= 8 ? r : 0;
  },
  digitrunner_page_command_length__postset:
    'globalThis.digitrunnerConsoleQueue = [];' +
    'globalThis.digitrunnerConsole = function (line) { globalThis.digitrunnerConsoleQueue.push(String(line)); };',
  digitrunner_page_command_length: function () {
    var queue = globalThis.digitrunnerConsoleQueue;
    return queue && queue.length ? lengthBytesUTF8(queue[0]) : -1;
  },
  digitrunner_page_command_take: function (buffer, size) {
    var queue = globalThis.digitrunnerConsoleQueue;
    stringToUTF8(queue && queue.length ? queue.shift() : '', buffer, size);
  },
  // The table lookup makeDynCall uses is there already: html5.h's own callbacks need it.
  digitrunner_page_on_hide: function (callback) {
    window.addEventListener('pagehide', function () {
      {{{ makeDynCall('v', 'callback') }}}();
    });
  },
  digitrunner_page_safe_area: function (out) {
    var probe = document.getElementById('safe-area');
    var style = probe ? getComputedStyle(probe) : null;
    var sides = ['paddingLeft', 'paddingTop', 'paddingRight', 'paddingBottom'];
    for (var i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = style ? (parseFloat(style[sides[i]]) || 0) : 0;
  },
  digitrunner_page_rotate_prompt: function () {
    var prompt = document.getElementById('rotate');
    return prompt && getComputedStyle(prompt).display !== 'none' ? 1 : 0;
  },
  digitrunner_publish_debug: function (json, length) {
    try {
      globalThis.digitrunnerDebug = JSON.parse(UTF8ToString(json, length));
    } catch (e) {
      console.warn('digitrunner: bad debug readout', e);
    }
  },
});
