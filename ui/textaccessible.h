#pragma once
// What assistive technology (AT-SPI) reads of the window's two text views. The code box lays
// out only the lines in sight, so its text is served a piece at a time from the lines asked
// for; the segment box shows each line break as a "↵" sign drawn by an inline object, whose
// character (U+FFFC) is read as the line break it stands for.
namespace led {

// Registers the interfaces for CodeBox and LineBox; called by their constructors.
void installTextAccessibles();

} // namespace led
