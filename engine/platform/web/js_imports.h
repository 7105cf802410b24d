// Every JavaScript import of the web build, grouped by area. Bodies live in web/js/*.js
// (linked with --js-library); nothing else in the code base calls into the browser.
#pragma once

extern "C" {

// --- storage (web/js/storage.js) ---

// --- remote configuration (web/js/storage.js) ---

// --- page, loop and input (web/js/page.js) ---

// --- audio unlock (web/js/audio.js) ---

// --- vibration (web/js/vibration.js) ---

// --- device facts (web/js/page.js) ---
}
