// The smallest Qt window program that plays a MIDI file through FluidSynth:
// one empty main window, and the piece played over and over with the first
// General MIDI soundfont found, its sound going to FluidSynth's file driver
// (raw samples in the file named second). It runs until it is stopped. It is
// the yardstick of the game's memory while the title tune plays.
//
//   minimal_qt_music MIDIFILE SOUNDFILE
#include <QApplication>
#include <QMainWindow>
#include <cstdio>
#include <filesystem>
#include <fluidsynth.h>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: minimal_qt_music MIDIFILE SOUNDFILE\n");
        return 2;
    }
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.resize(640, 480);
    window.show();

    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.gain", 0.8);
    fluid_settings_setstr(settings, "audio.driver", "file");
    fluid_settings_setstr(settings, "audio.file.name", argv[2]);
    fluid_settings_setstr(settings, "audio.file.type", "raw");
    fluid_synth_t* synth = new_fluid_synth(settings);
    for (const char* font : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
             "/usr/share/sounds/sf2/FluidR3_GM.sf2"})
        if (std::filesystem::exists(font) && fluid_synth_sfload(synth, font, 1) != FLUID_FAILED)
            break;
    fluid_player_t* player = new_fluid_player(synth);
    fluid_player_add(player, argv[1]);
    fluid_player_set_loop(player, -1);
    fluid_audio_driver_t* driver = new_fluid_audio_driver(settings, synth);
    fluid_player_play(player);

    int result = app.exec();
    delete_fluid_audio_driver(driver);
    delete_fluid_player(player);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return result;
}
