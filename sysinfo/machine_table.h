// The machine table: the model name of a BIOS configuration table's model and submodel,
// some rows taken only for a given BIOS revision or ROM date, and the model names of the
// machines that carry the maker signature in their ROM.
#pragma once

#include <cstdint>
#include <string_view>

namespace qvl {

inline constexpr std::string_view kUnknownMachine = "Unknown Machine";

// The name of the first row for the key submodel * 256 + model whose condition holds for
// `revision` and the eight-character ROM date `dateKey`; "Unknown Machine" for a key
// without a row.
std::string_view MachineTableName(uint8_t model, uint8_t submodel, uint8_t revision,
                                  std::string_view dateKey);

// The model text of a signature machine's model index; empty for an index that is not
// valid.
std::string_view SignatureModelName(uint8_t index);

}  // namespace qvl
