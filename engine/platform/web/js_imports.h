// Every JavaScript import of the web build, grouped by area. Bodies live in web/js/*.js
// (linked with --js-library); nothing else in the code base calls into the browser.
#pragma once

extern "C" {

// --- storage (web/js/storage.js) ---
// Settings in localStorage, every key stored as "digitrunner:" + key. Reads leave their
// answer parked in JS until digitrunner_storage_take copies it (ask the length, then copy).
// 1 when localStorage can be written and read back (it throws in some private modes); 2 when
// it is full but can be read; 0 when it cannot be used at all.
int digitrunner_storage_available(void);
// Parks the value; its UTF-8 length, -1 when missing, -2 when localStorage threw.
int digitrunner_storage_read(const char* key, int keyLength);
// Parks a JSON array of the stored keys (prefix removed); its UTF-8 length, or -2.
int digitrunner_storage_list(void);
// Copies the parked text (size bytes including the NUL) and forgets it.
void digitrunner_storage_take(char* buffer, int size);
// 1 when stored, 2 when localStorage is full, 0 when it threw otherwise (private mode).
int digitrunner_storage_write(const char* key, int keyLength, const char* value, int valueLength);
int digitrunner_storage_erase(const char* key, int keyLength);

// --- remote configuration (web/js/storage.js) ---
// UTF-8 length of globalThis.digitrunnerRemoteConfigText; -1 when it is not a string.
int digitrunner_remote_config_length(void);
// Copies that text (size bytes including the NUL).
void digitrunner_remote_config_copy(char* buffer, int size);

// --- page, loop and input (web/js/page.js) ---
// Hides the page's loading text and fires the window's "digitrunner-started" event (the page
// registers its service worker then); called after the first drawn frame.
void digitrunner_page_first_frame(void);
// Shows a message in place of the game (it cannot start), UTF-8, `length` bytes.
void digitrunner_page_message(const char* text, int length);
// console.log of one line (UTF-8, `length` bytes).
void digitrunner_console_line(const char* text, int length);
// globalThis.digitrunnerDebug = JSON.parse(text).
void digitrunner_publish_debug(const char* json, int length);
// Calls `callback` on every pagehide of the window.
void digitrunner_page_on_hide(void (*callback)(void));
// The page's safe area (env(safe-area-inset-*), read from the page's #safe-area probe) in CSS
// pixels into out[0..3]: left, top, right, bottom; zeros where the browser has none.
void digitrunner_page_safe_area(float* out);
// 1 while the page asks a phone held sideways to turn upright (#rotate shows): the game rests
// behind it as if hidden.
int digitrunner_page_rotate_prompt(void);
// globalThis.digitrunnerConsole(line) queues a debug console line: the UTF-8 length of the
// oldest waiting one (-1 when none), then take copies it (size bytes including the NUL) and
// drops it from the queue.
int digitrunner_page_command_length(void);
void digitrunner_page_command_take(char* buffer, int size);
// The ?scale=R of the page's address (the largest pixel ratio to draw at), 0 when none.
double digitrunner_page_scale_override(void);

// --- audio unlock (web/js/audio.js) ---
// Resumes every OpenAL AudioContext on the next pointerup/touchend/click/keydown (and on
// every later one while any is still suspended).
void digitrunner_audio_install_unlock(void);
// 1 while any OpenAL AudioContext is not running.
int digitrunner_audio_locked(void);
// Suspends (1) or resumes (0) every OpenAL AudioContext: a hidden page plays nothing. A resume
// the browser refuses (no gesture yet) is left to the unlock.
void digitrunner_audio_suspend(int suspended);

// --- vibration (web/js/vibration.js) ---
// navigator.vibrate of `count` durations in ms (vibrate, pause, vibrate, ...); no-op where absent
// and before the page's first user gesture.
void digitrunner_vibrate(const int* pattern, int count);

// --- device facts (web/js/page.js) ---
// navigator.deviceMemory in MB, 0 where the browser does not say.
int digitrunner_device_memory_mb(void);
// navigator.userAgent, "\n", the platform hint (userAgentData.platform, else navigator.platform),
// as UTF-8 cut to `size` bytes including the NUL.
void digitrunner_device_browser(char* buffer, int size);
// navigator.maxTouchPoints.
int digitrunner_device_touch_points(void);
}
