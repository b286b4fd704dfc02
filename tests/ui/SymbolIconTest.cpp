#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(RodudoVirerPlugin)

namespace {

QStringList warnings;

void collectWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        warnings.append(message);
}

QStringList warningsOfSymbol(const QByteArray &name)
{
    warnings.clear();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData("import RodudoVirer\nSymbolIcon { name: \"" + name + "\" }", QUrl());
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    std::unique_ptr<QObject> icon(component.create());
    qInstallMessageHandler(previous);
    EXPECT_TRUE(icon) << component.errorString().toStdString();
    return warnings;
}

// A view that names a symbol the table lacks logs a warning, which the view tests turn into a
// failure.
TEST(SymbolIcon, WarnsAboutUnknownNamesOnly)
{
    EXPECT_TRUE(warningsOfSymbol("doc.on.doc").isEmpty());
    const QStringList unknown = warningsOfSymbol("doc.on.doc.nope");
    ASSERT_EQ(unknown.size(), 1);
    EXPECT_TRUE(unknown.constFirst().contains(QStringLiteral("doc.on.doc.nope")));
}

} // namespace
