// Opens a link (a web page, the sign-in page, a mail link) in the desktop's program for it.
// The game sets variables for its own Qt (render loop, media backend, glyph cache) in its
// environment; a program it starts gets the environment the game was started with instead,
// so a Qt browser or mail client does not take the game's settings for its own.
#pragma once

#include <QProcessEnvironment>
#include <QUrl>

namespace vornabel {

struct LinkLauncher {
    // Keeps the environment as it is now for the programs the game starts, unless one is kept
    // already. The game's main calls it before it sets anything.
    static void keepStartEnvironment();
    // Tests take the game to have started with this one.
    static void setStartEnvironment(const QProcessEnvironment& environment);
    [[nodiscard]] static QProcessEnvironment startEnvironment();

    // Starts xdg-open with the link, or without it what Qt would start (for a web link
    // $DEFAULT_BROWSER or $BROWSER, then a browser it knows), looked up on the start
    // environment's PATH. In a flatpak or snap sandbox the desktop portal opens it instead.
    // Whether a program took the link.
    [[nodiscard]] static bool open(const QUrl& url);
};

}  // namespace vornabel
