// The bundled example structure: rock salt as the program writes it (tools/make-examples.sh).
#pragma once
#include <string>

inline const std::string examplefile = std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str";
