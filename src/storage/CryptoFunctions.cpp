/*
 * Looks up the crypto module's functions by symbol name through one shared slot, and gives them
 * out as a complete table or not at all.
 */
#include "storage/CryptoFunctions.h"

#include "infra/FeatureModuleSlot.h"

namespace rv::cryptoFunctions {

namespace {

FeatureModuleSlot &slot()
{
    // Never destroyed: a worker thread may still be sealing when the program exits.
    static FeatureModuleSlot *module = new FeatureModuleSlot(cryptoModule::fileName);
    return *module;
}

// The target's type comes from the field passed in, so the cast follows the declaration in
// CryptoModule.h.
template <typename Function>
bool resolve(const char *symbol, Function &function)
{
    function = reinterpret_cast<Function>(slot().resolve(symbol));
    return function != nullptr;
}

} // namespace

std::optional<Functions> functions()
{
    Functions all{};
    // The chain stops at the first symbol that does not resolve, so a partly filled table is never
    // returned.
    if (resolve(cryptoModule::randomBytesSymbol, all.randomBytes) && resolve(cryptoModule::sealSymbol, all.seal)
        && resolve(cryptoModule::openSymbol, all.open) && resolve(cryptoModule::pbkdf2Symbol, all.pbkdf2)
        && resolve(cryptoModule::streamBeginSymbol, all.streamBegin)
        && resolve(cryptoModule::streamUpdateSymbol, all.streamUpdate)
        && resolve(cryptoModule::streamSealTagSymbol, all.streamSealTag)
        && resolve(cryptoModule::streamCheckTagSymbol, all.streamCheckTag)
        && resolve(cryptoModule::streamEndSymbol, all.streamEnd))
        return all;
    return std::nullopt;
}

void useModule(const QString &path)
{
    // Tables already handed out keep their old pointers.
    slot().use(path);
}

} // namespace rv::cryptoFunctions
