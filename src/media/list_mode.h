// What the main list shows.
#pragma once

enum class ListMode {
    None, // nothing loaded, or being rebuilt or mass-updated: clicks are ignored
    Images, // the pictures of the current folder
    Patterns, // the catalogue of transition patterns
    Music, // the music files of the current folder
};

// The modes that show the files of the current folder.
constexpr bool ShowsFolder(ListMode mode)
{
    return mode == ListMode::Images || mode == ListMode::Music;
}
