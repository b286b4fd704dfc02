#pragma once
#include "infra/FeatureModule.h"

#include <QString>
#include <memory>
#include <mutex>

namespace rv {

// The feature module behind a set of free functions, which have no object a test could hand
// another module to: the module beside the program, made the first time it is needed, until a
// test puts another file in its place (a missing one, to see the feature without its library).
// Any thread.
class FeatureModuleSlot
{
public:
    // `fileName`: the module's file beside the program.
    explicit FeatureModuleSlot(const char *fileName);

    // See FeatureModule::resolve.
    QFunctionPointer resolve(const char *symbol);

    // The module is read from `path` from now on.
    void use(const QString &path);

private:
    std::mutex m_mutex;
    const char *m_fileName;
    std::shared_ptr<FeatureModule> m_module;
};

} // namespace rv
