/*
 * Checks that a message box becomes one log line, title first, until a handler is set, and that
 * the handler then receives the text instead of the log.
 */
#include "platform/host/MessageBox.h"

#include "platform/base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(MessageBox, GoesToTheLogUnlessAHandlerShowsIt)
{
    std::vector<std::string> lines;
    plat::LogSink previousSink = plat::setLogSink([&](const std::string& line) { lines.push_back(line); });
    plat::MessageBox::show("fp_NULL", "fp");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "fp: fp_NULL");

    std::vector<std::pair<std::string, std::string>> shown;
    plat::MessageBox::setHandler([&](const std::string& text, const std::string& title) {
        shown.emplace_back(text, title);
    });
    plat::MessageBox::show("text", nullptr);
    // Handler and sink capture locals by reference, so both come off before those locals go.
    plat::MessageBox::setHandler(nullptr);
    plat::setLogSink(previousSink);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "text");
    EXPECT_EQ(shown[0].second, "");
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
