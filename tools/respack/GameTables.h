#pragma once

#include <json/value.h>

#include <string>
#include <utility>
#include <vector>

// The sixteen static tables of the sample pack, with a small set of rows that
// refer to one another consistently: card types name skills that exist,
// combos and tower bosses name card types and pictures that exist, the
// tutorial fights use cards of the card table, and so on.
class GameTables {
public:
    GameTables();

    // The tables in loading order: file name in "data.zip" and content.
    [[nodiscard]] const std::vector<std::pair<std::string, Json::Value>>& tables() const { return m_tables; }

    // What the picture archives must hold for these rows.
    [[nodiscard]] const std::vector<int>& cardPictures() const { return m_cardPictures; }
    // The element of the card a picture number shows (0 for none).
    [[nodiscard]] int elementOfPicture(int picture) const;
    [[nodiscard]] const std::vector<int>& itemIds() const { return m_itemIds; }
    [[nodiscard]] const std::vector<std::string>& equipmentIcons() const { return m_equipmentIcons; }
    [[nodiscard]] const std::vector<std::string>& gachaIcons() const { return m_gachaIcons; }
    [[nodiscard]] const std::vector<std::string>& talkBackgrounds() const { return m_talkBackgrounds; }

    // The table text as written into the archive.
    static std::string render(const Json::Value& table);

private:
    void add(const char* file, Json::Value table) { m_tables.emplace_back(file, std::move(table)); }

    std::vector<std::pair<std::string, Json::Value>> m_tables;
    std::vector<int> m_cardPictures;
    std::vector<std::pair<int, int>> m_pictureElements;
    std::vector<int> m_itemIds;
    std::vector<std::string> m_equipmentIcons;
    std::vector<std::string> m_gachaIcons;
    std::vector<std::string> m_talkBackgrounds;
};
