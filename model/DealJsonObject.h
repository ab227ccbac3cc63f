#pragma once

// The deal as a JSON object of the JSON library, for the callers that build or read JSON
// themselves (the deal library's rows, tests); the coding is the one DealJson.h describes.
#include "model/DealJson.h"

#include <expected>
#include <nlohmann/json_fwd.hpp>
#include <QString>

namespace glimmox {

// Fails when a number field is NaN or infinite: JSON has no form for them.
std::expected<nlohmann::ordered_json, QString> dealToJson(const Deal& deal);
std::expected<Deal, QString> dealFromJson(const nlohmann::ordered_json& object,
                                          DealForm form = DealForm::file);

} // namespace glimmox
