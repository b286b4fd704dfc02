#include "storage/CryptoFunctions.h"

#include "infra/FeatureModule.h"

#include <memory>
#include <mutex>

namespace rv::cryptoFunctions {

namespace {

struct Loaded
{
    // QLibrary keeps a module loaded for the rest of the run, so functions already handed out
    // outlive a module that useModule() replaces.
    std::unique_ptr<FeatureModule> module;
    bool resolved = false;
    std::optional<Functions> functions;
};

std::mutex loadedLock;

Loaded &loaded()
{
    // Never destroyed: a worker thread may still be sealing when the program exits.
    static Loaded *state = new Loaded;
    return *state;
}

template <typename Function>
bool resolve(FeatureModule &module, const char *symbol, Function &function)
{
    function = reinterpret_cast<Function>(module.resolve(symbol));
    return function != nullptr;
}

std::optional<Functions> resolveAll(FeatureModule &module)
{
    Functions all{};
    if (resolve(module, cryptoModule::randomBytesSymbol, all.randomBytes)
        && resolve(module, cryptoModule::sealSymbol, all.seal) && resolve(module, cryptoModule::openSymbol, all.open)
        && resolve(module, cryptoModule::pbkdf2Symbol, all.pbkdf2))
        return all;
    return std::nullopt;
}

} // namespace

std::optional<Functions> functions()
{
    const std::lock_guard<std::mutex> lock(loadedLock);
    Loaded &state = loaded();
    if (!state.resolved) {
        if (!state.module)
            state.module = std::make_unique<FeatureModule>(FeatureModule::besideProgram(QLatin1String(cryptoModule::fileName)));
        state.functions = resolveAll(*state.module);
        state.resolved = true;
    }
    return state.functions;
}

void useModule(const QString &path)
{
    const std::lock_guard<std::mutex> lock(loadedLock);
    Loaded &state = loaded();
    state.module = std::make_unique<FeatureModule>(path);
    state.resolved = false;
    state.functions.reset();
}

} // namespace rv::cryptoFunctions
