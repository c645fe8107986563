#pragma once

#include "platform/base/Point.h"

#include <string>
#include <vector>

namespace desktop {

// One step of a host script.
struct ScriptStep {
    enum class Kind {
        Wait,           // wait SECONDS
        Frames,         // frames N
        TapAt,          // tap X,Y (design points, origin bottom-left)
        TapName,        // tap NAME
        TapPath,        // tap path TAG/TAG/...
        Drag,           // drag X,Y X,Y
        Back,           // back
        Type,           // type TEXT
        ExpectScreen,   // expect screen ID [within SECONDS]
        ExpectClass,    // expect class NAME [within SECONDS]
        ExpectUnbuilt,  // expect unbuilt ENTRY [within SECONDS]
        Screenshot,     // screenshot FILE
        Dump,           // dump
        Background,     // background
        Foreground,     // foreground
        Relogin,        // relogin
        Close,          // close
    };

    Kind kind = Kind::Wait;
    // Where it stands, for messages: "FILE:LINE".
    std::string where;
    // The step as written, without surrounding blanks.
    std::string text;
    // Frames to run (wait, frames) or to wait at most (tap NAME/path, expect).
    int frames = 0;
    plat::Point point;
    // Where a drag ends.
    plat::Point to;
    int screenId = 0;
    // Name, tag path, text, class, entry or file.
    std::string argument;
};

// The reader of the desktop host's scripts: plain text, one step a line.
//
//     # a comment (a line whose first non-blank character is '#')
//     wait 2.5                  run 2.5 s of frames (150 at 60 a second)
//     frames 30                 run 30 frames
//     tap 320,480               a touch down and up at a design point
//     tap login                 the same at the centre of the node named
//                               "login", once it shows and no fade runs
//     tap path 5/111            the node at that tag path from the scene
//     drag 160,728 320,728      a touch down at the first point, moved in
//                               steps to the second and up there
//     back                      the back key
//     type Mira                 text typed into the field that has the keyboard
//     expect screen 1007        the showing screen has that id (- for none)
//     expect class LogoLayer    the showing screen is of that class
//     expect unbuilt goMainMenuUI
//                               the game asked for a screen not built yet
//     screenshot shot.png       a PNG of the frame now
//     dump                      the scene dump now
//     background / foreground   the app goes to the background / comes back
//     relogin                   the host asks the game to log in again
//     close                     the window is closed (headless: the run
//                               ends); steps after it are never played
//
// In a window the input steps (tap, drag, back, type, background, foreground,
// close) go through SDL's event queue as mouse, key, text and window
// events; headless they go straight to the dispatchers and the app.
//
// Steps that wait (tap by name or path, every expect) give up after 30 s of
// frames unless "within SECONDS" ends the line. Words are separated by
// blanks; the text of "type", a name and a file run to the end of the line.
class HostScript {
public:
    static constexpr int kFramesPerSecond = 60;
    static constexpr double kDefaultWithinSeconds = 30.0;

    // Reads the text of script `name`. False at the first bad line, with
    // `error` naming it: "NAME:LINE: what is wrong".
    static bool parse(const std::string& text, const std::string& name, std::vector<ScriptStep>& steps,
                      std::string& error);
    // Reads a script file; a file that cannot be read is an error too.
    static bool load(const std::string& path, std::vector<ScriptStep>& steps, std::string& error);

    // Whole frames for a span of seconds at 60 a second, rounded.
    [[nodiscard]] static int framesFor(double seconds);
};

}  // namespace desktop
