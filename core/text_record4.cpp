/*
 * Builds a record of four texts from strings or a stream; the base template cuts, stores and reads
 * them.
 */
#include "core/text_record4.h"

namespace qvl {

TTextRecord4::TTextRecord4(std::string_view text1, std::string_view text2, std::string_view text3,
                           std::string_view text4)
    : TTextFieldsRecord({text1, text2, text3, text4}) {}

std::unique_ptr<tv::TStreamable> TTextRecord4::Load(tv::TStream& stream) {
  return std::make_unique<TTextRecord4>(stream);
}

}  // namespace qvl
