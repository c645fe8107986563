#pragma once

#include <functional>
#include <string>

namespace plat {

// The platform's modal message box (text and title, one OK button). The
// headless platform writes it to the log as "title: text"; a host or a test
// installs a handler to show or record it instead.
class MessageBox {
public:
    using Handler = std::function<void(const std::string& text, const std::string& title)>;

    static void show(const char* text, const char* title);
    // Replaces the handler (an empty one restores the log); returns the old one.
    static Handler setHandler(Handler handler);
};

}  // namespace plat
