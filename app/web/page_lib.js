// JavaScript helpers SDL's sound calls without naming them as its own needs (resuming sound on
// the first touch is one); asking for this entry brings them into the page's script.
mergeInto(LibraryManager.library, {
  splitfire_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  splitfire_sdl_helpers: function () {},
});
