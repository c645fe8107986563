#pragma once

#include <string>

// The addresses of the game's web pages, from the build settings: the news
// board and help page shown in the web view, the update page and the repair
// page that the host opens in the browser.
class WebPages {
public:
    // The web host followed by "/android": the %s of the page addresses.
    [[nodiscard]] static std::string hostText();
    // "http://<host text>/morvandel/main.html".
    [[nodiscard]] static std::string noticeBoard();
    // "http://<host text>/morvandel/help.html".
    [[nodiscard]] static std::string help();
    // "http://<host text>/qzb/update.jsp?ispCode=<channel code>".
    [[nodiscard]] static std::string update();
    // The fixed repair page.
    [[nodiscard]] static std::string repair();

    WebPages() = delete;
};
