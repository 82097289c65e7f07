// JavaScript pieces linked into the page's program. SDL's Web Audio backend calls two helpers of
// Emscripten's from its inline JavaScript; naming them as dependencies here keeps them in the build.
mergeInto(LibraryManager.library, {
  starhaul_sdl_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  starhaul_sdl_audio_helpers: function () {},
});
