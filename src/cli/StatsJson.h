#pragma once
// The figures of `stats --json`: one JSON object (UTF-8; bytes of a genre or artist that
// are not valid UTF-8 appear as their Windows-1252 characters, see JsonText.h).
//
//   {"zeilen": 1200, "spielzeit_s": 301234, "groesse_bytes": 9876543210,
//    "zeilen_mit_bitrate": 1180, "bitrate_mittel_kbits": 201.5,
//    "jahre": [{"name": "1969", "jahr": 1969, "zeilen": 3, "spielzeit_s": 600}, …],
//    "jahrzehnte": [{"name": "1960er", "jahrzehnt": 1960, …}, …],
//    "genres": [{"name": "Rock", "zeilen": …, "spielzeit_s": …}, …, {"name": "andere", "andere": true, …}],
//    "dateitypen": […], "bitraten": […], "laengen": […],
//    "interpreten_nach_zeilen": […], "interpreten_nach_spielzeit": […],
//    "luecken": {"jahr": 6, "genre": 7, "album": 0, "interpret": 2, "titel": 0}}
#include "core/statistics/CollectionStats.h"

#include <string>

namespace rhcli {

std::string statsJson(const rh::CollectionStats& stats);

} // namespace rhcli
