#pragma once

#include <string>
#include <vector>

// Writes the sample resource pack into a package folder: the six
// password-protected archives, the loose pictures and sheets that screens
// load from the package, the sounds under "sound/", the string tables under
// "font/" and the font.
// Everything is generated here except the font, copied from a system font
// file under the name the client asks for.
class ResourcePack {
public:
    ResourcePack(std::string folder, std::string fontFile, std::string password);

    // False, with a message on standard error, when anything fails.
    bool write();

    // The archive names, as the client copies them.
    static const std::vector<std::string>& archiveNames();

private:
    bool writeArchives();
    bool writeLooseFiles();
    bool writeSheets();
    bool writeControlSheets();
    // The home screen, its menus, settings and pop-ups (ResourcePackHome.cpp).
    bool writeHomeScreens();
    // The battle replay and the other combat screens (ResourcePackCombat.cpp).
    bool writeCombatScreens();
    bool writeEquipmentIcons();
    bool writeStageSheets();
    bool writeCardInfo();
    bool writeCardScreens();
    bool writeRaffleScreens();
    bool writeSocialScreens();
    // A particle list whose emitter runs `duration` seconds (-1: for ever).
    bool writeParticle(const std::string& name, const std::string& texture, double duration = 1.5);
    bool writeSounds();
    bool writeFont();
    bool writeFile(const std::string& name, const std::vector<unsigned char>& data);
    bool writeFile(const std::string& name, const std::string& text);

    std::string m_folder;
    std::string m_fontFile;
    std::string m_password;
};
