/*
 * Collects the quoted includes of a source tree and finds those that break the order of its
 * folders. includesUnder reads the files and keeps the includes that lead to folders of the tree
 * itself; its sorted list feeds the two checks. includesFromAbove compares floors include by
 * include, while folderCycles turns the remaining includes into a graph of folders and searches it
 * for circles. Both rest on isFromAbove, so an include reported as coming from above never also
 * counts towards a circle.
 */
#include "layers/IncludeLayers.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <functional>

namespace rv::layers {

namespace {

// Features are every folder not named here.
constexpr int featureFloor = 4;

// A folder missing from the table lands on floor 4, so "call" and "notes" need no entry, but a new
// folder that is not a feature must be added here.
int floorOf(const QString &folder)
{
    static const QHash<QString, int> floors{
        {QStringLiteral("infra"), 0},      {QStringLiteral("platform"), 1}, {QStringLiteral("l10n"), 2},
        {QStringLiteral("storage"), 2},    {QStringLiteral("automation"), 2}, {QStringLiteral("ui"), 3},
        {QStringLiteral("notch"), 5},      {QStringLiteral("app"), 6},
    };
    return floors.value(folder, featureFloor);
}

// Interfaces a feature owns and the platform implements: the platform may include them.
bool isSeam(const QString &header)
{
    // The whole path is compared, so other headers of the call folder get no exception.
    return header == QLatin1String("call/AudioInput.h") || header == QLatin1String("call/CameraInput.h");
}

// "call/AudioInput.h" gives "call". A path without a slash gives the whole file name, which
// floorOf then puts on floor 4.
QString folderOf(const QString &path)
{
    return path.section(QLatin1Char('/'), 0, 0);
}

bool isFromAbove(const Include &include)
{
    if (isSeam(include.header) && folderOf(include.file) == QLatin1String("platform"))
        return false;
    // Strictly greater, so folders on the same floor may include one another; folderCycles is what
    // catches them when they do so in a circle.
    return floorOf(folderOf(include.header)) > floorOf(folderOf(include.file));
}

// Folder to the folders it includes from on its own floor and below, seams left out: a circle through an include
// from above is that include's fault, and told as such.
QHash<QString, QSet<QString>> folderGraph(const QList<Include> &includes)
{
    QHash<QString, QSet<QString>> graph;
    for (const Include &include : includes) {
        const QString from = folderOf(include.file);
        const QString to = folderOf(include.header);
        // Seams add no edge, whichever folder includes them. Otherwise platform -> call by a seam
        // and call -> platform by an ordinary include would look like a circle.
        if (from != to && !isFromAbove(include) && !isSeam(include.header))
            graph[from].insert(to);
    }
    return graph;
}

} // namespace

QList<Include> includesUnder(const QString &sourceRoot)
{
    // The slash inside the quotes is required, so "Name.h" beside the including file and <QString>
    // are both passed over. MultilineOption lets ^ match at every line start, not just at the
    // start of the text.
    static const QRegularExpression includeLine(QStringLiteral(R"re(^\s*#\s*include\s+"([^"/]+/[^"]+)")re"),
                                                QRegularExpression::MultilineOption);
    // The trailing slash is counted in root.size(), so the relative paths start with the folder
    // name. Without it they would start with a slash and folderOf would return an empty string.
    const QString root = sourceRoot.endsWith(QLatin1Char('/')) ? sourceRoot : sourceRoot + QLatin1Char('/');
    QSet<QString> folders;
    QList<Include> found;
    QDirIterator files(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    // Includes wait here until the walk ends, because the set of folders is complete only then:
    // app/main.cpp may be read before the first file of notch is seen.
    QList<QPair<QString, QString>> raw;
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = path.mid(root.size());
        folders.insert(folderOf(relative));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch &match : includeLine.globalMatch(text))
            raw.append({relative, match.captured(1)});
    }
    // Only the tree's own folders: "QtQuick/…" and other library paths are not ours.
    for (const auto &[file, header] : std::as_const(raw)) {
        if (folders.contains(folderOf(header)))
            found.append({file, header});
    }
    // QDirIterator promises no order, so sorting by file and then header keeps the reports the
    // same from run to run.
    std::sort(found.begin(), found.end(), [](const Include &a, const Include &b) {
        return std::tie(a.file, a.header) < std::tie(b.file, b.header);
    });
    return found;
}

QStringList includesFromAbove(const QList<Include> &includes)
{
    QStringList wrong;
    for (const Include &include : includes) {
        if (isFromAbove(include))
            wrong.append(include.file + QStringLiteral(" -> ") + include.header);
    }
    return wrong;
}

QStringList folderCycles(const QList<Include> &includes)
{
    const QHash<QString, QSet<QString>> graph = folderGraph(includes);
    QStringList names = graph.keys();
    // The order of a QHash can change between runs; sorting the names here and the targets below
    // fixes the order of the walk and so of the reported cycles.
    std::sort(names.begin(), names.end());

    // Tarjan's strongly connected components: every component of more than one folder is a cycle.
    QHash<QString, int> index;
    // The smallest visit number known to be reachable from a folder through folders still on the
    // stack. A folder whose value equals its own index is the first visited of its component.
    QHash<QString, int> lowest;
    QSet<QString> onStack;
    QStringList stack;
    QStringList cycles;
    int next = 0;
    // A std::function rather than auto, so that the lambda can call itself by name.
    const std::function<void(const QString &)> visit = [&](const QString &folder) {
        index[folder] = lowest[folder] = next++;
        stack.append(folder);
        onStack.insert(folder);
        QStringList targets = graph.value(folder).values();
        std::sort(targets.begin(), targets.end());
        for (const QString &target : std::as_const(targets)) {
            if (!index.contains(target)) {
                visit(target);
                lowest[folder] = qMin(lowest[folder], lowest[target]);
            } else if (onStack.contains(target)) {
                // A target that was visited but has left the stack belongs to a finished component
                // and must not lower the value, or separate components would run together.
                lowest[folder] = qMin(lowest[folder], index[target]);
            }
        }
        // An earlier folder can be reached from here, so this one stays on the stack until that
        // folder collects the component.
        if (lowest[folder] != index[folder])
            return;
        QStringList component;
        QString member;
        // Everything above `folder` on the stack belongs to its component. With clipboard -> notes
        // -> search -> recap -> notes, the visit numbers are 0 to 3 and recap lowers search and
        // notes to 1; notes then pops recap, search and itself, leaving clipboard alone.
        do {
            member = stack.takeLast();
            onStack.remove(member);
            component.prepend(member);
        } while (member != folder);
        // folderGraph drops includes within one folder, so a component of one folder is never a
        // circle.
        if (component.size() > 1) {
            std::sort(component.begin(), component.end());
            cycles.append(component.join(QStringLiteral(", ")));
        }
    };
    for (const QString &folder : std::as_const(names)) {
        if (!index.contains(folder))
            visit(folder);
    }
    return cycles;
}

} // namespace rv::layers
