#include "infra/FeatureModuleSlot.h"

namespace rv {

FeatureModuleSlot::FeatureModuleSlot(const char *fileName)
    : m_fileName(fileName)
{
}

QFunctionPointer FeatureModuleSlot::resolve(const char *symbol)
{
    std::shared_ptr<FeatureModule> module;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_module)
            m_module = std::make_shared<FeatureModule>(FeatureModule::besideProgram(QLatin1String(m_fileName)));
        module = m_module;
    }
    // Loading may take a while: the slot is not held meanwhile.
    return module->resolve(symbol);
}

void FeatureModuleSlot::use(const QString &path)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_module = std::make_shared<FeatureModule>(path);
}

} // namespace rv
