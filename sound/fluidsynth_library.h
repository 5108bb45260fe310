#ifndef MELIRA_SOUND_FLUIDSYNTH_LIBRARY_H_
#define MELIRA_SOUND_FLUIDSYNTH_LIBRARY_H_

#include <fluidsynth.h>

#include "platform/shared_library.h"

namespace melira {

// The FluidSynth functions the program uses, each called as
// `library->name(...)`.
#define MELIRA_FLUIDSYNTH_FUNCTIONS(X)                                                        \
  X(new_fluid_settings) X(delete_fluid_settings) X(fluid_settings_setnum)                     \
  X(fluid_settings_setint) X(fluid_settings_setstr) X(new_fluid_synth) X(delete_fluid_synth)   \
  X(fluid_is_soundfont) X(fluid_synth_sfload) X(fluid_synth_system_reset)                     \
  X(fluid_synth_program_change) X(fluid_synth_noteon) X(fluid_synth_noteoff)                  \
  X(fluid_synth_write_float) X(fluid_set_log_function) X(new_fluid_audio_driver2)             \
  X(delete_fluid_audio_driver)

struct FluidSynthLibrary {
  MELIRA_FLUIDSYNTH_FUNCTIONS(MELIRA_FUNCTION_POINTER)
};

// FluidSynth, loaded (libfluidsynth.so.3) the first time it is asked for:
// the synthesizer and the sound systems it links (PulseAudio, ALSA, JACK,
// SDL, libsndfile, GLib) cost the program's start nothing until the melody
// is first played or rendered. Its own messages are kept off stderr: the
// program tells its faults itself. Null when the library is missing or
// lacks one of the functions; asking again gives the same answer. Safe from
// any thread.
const FluidSynthLibrary* FluidSynth();

}  // namespace melira

#endif  // MELIRA_SOUND_FLUIDSYNTH_LIBRARY_H_
