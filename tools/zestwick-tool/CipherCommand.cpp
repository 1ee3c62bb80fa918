// zestwick-tool cipher: the preference cipher by hand, for support and for reading a store.
//   cipher encode TEXT [--pass PHRASE]   the stored form of TEXT
//   cipher decode TEXT [--pass PHRASE]   the plain form of a stored TEXT; exit 1 if it does not decipher
// Without --pass the build's pass phrase is used; it is never printed.
#include <cstdio>
#include <string>

#include "BuildSettings.h"
#include "Commands.h"
#include "ToolArgs.h"
#include "data/EncryptCode.h"

namespace tool {
namespace {

constexpr const char* kHelp =
    "usage: zestwick-tool cipher encode TEXT [--pass PHRASE] | cipher decode TEXT [--pass PHRASE]\n"
    "  encode TEXT   print the enciphered (stored) form of TEXT\n"
    "  decode TEXT   print the plain text of an enciphered TEXT; exit 1 when it does not decipher\n"
    "  --pass PHRASE use this pass phrase instead of the build's own\n";
constexpr const char* kEncodeHelp =
    "usage: zestwick-tool cipher encode TEXT [--pass PHRASE]\n"
    "  prints Base64(Triple DES ECB of TEXT), the form names and values take in the preference store\n";
constexpr const char* kDecodeHelp =
    "usage: zestwick-tool cipher decode TEXT [--pass PHRASE]\n"
    "  prints the plain text; exit 1 (and one line on stderr) when TEXT does not decipher\n";

}  // namespace

int runCipher(const Args& args) {
    const ToolArgs parsed(args, {"pass"}, {});
    if (parsed.positionals().empty()) {
        if (parsed.help()) {
            std::fputs(kHelp, stdout);
            return kOk;
        }
        throw UsageError{"missing subcommand: encode or decode (try --help)"};
    }
    const std::string& sub = parsed.positionals()[0];
    if (sub != "encode" && sub != "decode") throw UsageError{"unknown subcommand '" + sub + "' (try --help)"};
    if (parsed.help()) {
        std::fputs(sub == "encode" ? kEncodeHelp : kDecodeHelp, stdout);
        return kOk;
    }
    const std::string& text = parsed.positional(1, "TEXT");
    parsed.expectPositionals(2);
    const std::string pass = parsed.option("pass").value_or(game::BuildSettings::PREFS_PASS_PHRASE);

    if (sub == "encode") {
        std::printf("%s\n", game::EncryptCode::encodeString(text, pass).c_str());
        return kOk;
    }
    const auto plain = game::EncryptCode::decodeString(text, pass);
    if (!plain) {
        std::fprintf(stderr, "zestwick-tool cipher: the text does not decipher under this pass phrase\n");
        return kNegative;
    }
    std::printf("%s\n", plain->c_str());
    return kOk;
}

}  // namespace tool
