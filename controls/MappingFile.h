// The gamepad mapping file: one text file per attached gamepad in the data folder, named after the
// gamepad, one control a line: `Name=keyCode,axisName,invert,scaler` (e.g. `Yaw=-1,JoystickX,True,0.5`).
//
// The file is outside input. The attached name keeps only ASCII letters and digits, so a file
// name built from it is always a plain name inside the data folder (and the data folder refuses
// any other). Reading never trusts a line: separators are counted before anything is split, a line
// of any length or content is either applied, skipped, or stops the reading with an error logged,
// and a scaler must be a finite number so that no mapping can put NaN into the ship's steering.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "controls/ControlMap.h"

namespace sh {

class DataFolder;
class Log;

namespace gamepad {

// The letters and digits of every reported gamepad name, appended in order; empty when fewer than
// 4 characters result (no gamepad found).
std::string AttachedName(const std::vector<std::string>& gamepadNames);
// "<attached name>.ini", the file's name inside the data folder.
std::string MappingFileName(std::string_view attachedName);

enum class ReadResult {
    Complete,  // every line was applied or skipped
    Stopped,   // a key code or scaler was not a number: that line and the rest were not applied
    Missing,   // no such file: the map is unchanged
};

// Applies `lines` to `map` in order: a line needs exactly one "=", a control name of the map before
// it and exactly four fields after it, else it is skipped; a later line for a control wins; the
// kind of an entry never changes. `source` names the file in the error line.
ReadResult ReadMapping(const std::vector<std::string>& lines, ControlMap& map, Log& log, std::string_view source);
// Reads the mapping file at `path` into `map`. Mapping files live in the data folder, so `path` is
// the folder's path, "/" and a plain name; any other path, and a file too large to be a mapping, is
// not read and a warning names it.
ReadResult LoadMappingFile(const DataFolder& files, std::string_view path, ControlMap& map, Log& log);
// The whole file for `map`: one line per entry in the map's order, each ended by a line feed.
std::string WriteMapping(const ControlMap& map);

}  // namespace gamepad
}  // namespace sh
