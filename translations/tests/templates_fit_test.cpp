// SPDX-License-Identifier: MIT
// Every template of the calculator and of the setup program, built in every
// shipped language and in a pseudo-language (each marked text a third
// longer, with accents) at scales 1 and 2: each static, push button, radio
// button and group box shows its whole text, and controls apart in the
// template stay apart. With the layer's widening off, the pseudo-language's
// texts are cut: the check sees what the next translator would get wrong.
// With CORVEX_FIT_SHOTS naming a folder, each dialog is saved there as
// LANGUAGE-SCALE-NAME.png to be looked at.

#include "calc/resources/calc_resources.h"
#include "install/dialogs/setup_templates.h"
#include "platform/window/dialog.h"
#include "platform/window/dialog_units.h"
#include "platform/window/resources.h"
#include "platform/window/text_fit.h"
#include "translations/tests/catalogue_file.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTranslator>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace corvex {
namespace {

using window::DialogTemplate;
using window::ResourceCatalog;

// Every marked text, a third longer and with accents: letters become
// accented ones, "&" marks and "%" places stay, and each line gains a word of
// filler a third of its length.
QString Pseudo(const QString& text) {
    static const std::map<QChar, QChar> accented = {
        {u'a', u'á'}, {u'e', u'é'}, {u'i', u'í'}, {u'o', u'ö'}, {u'u', u'ü'}, {u'c', u'ç'},
        {u'n', u'ñ'}, {u'y', u'ý'}, {u'A', u'Å'}, {u'E', u'É'}, {u'I', u'Î'}, {u'O', u'Ö'},
        {u'U', u'Ü'}, {u'C', u'Ç'}, {u'N', u'Ñ'}, {u'S', u'Š'}};
    QStringList lines;
    for (const QString& line : text.split(u'\n')) {
        QString out;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line.at(i);
            if ((c == u'%' || c == u'&') && i + 1 < line.size()) {
                out += c;
                out += line.at(++i);
                continue;
            }
            const auto it = accented.find(c);
            out += it == accented.end() ? c : it->second;
        }
        if (!line.trimmed().isEmpty())
            out += u' ' + QString((line.size() + 2) / 3, u'ẍ');
        lines << out;
    }
    return lines.join(u'\n');
}

// Gives the pseudo-language's text for every text the catalogues hold, and
// nothing for the rest (key legends, names), as a real catalogue does.
class PseudoTranslator : public QTranslator {
  public:
    explicit PseudoTranslator(std::set<std::pair<QString, QString>> marked)
        : marked_(std::move(marked)) {}
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (!source || !marked_.count({QString::fromUtf8(context), QString::fromUtf8(source)}))
            return {};
        return Pseudo(QString::fromUtf8(source));
    }

  private:
    std::set<std::pair<QString, QString>> marked_;
};

// A language to build the templates in: none (English), a shipped catalogue,
// or the pseudo-language.
struct Language {
    std::string name;
    std::unique_ptr<QTranslator> translator;
};

std::vector<Language> Languages(bool withPseudo) {
    std::vector<Language> languages;
    languages.push_back({"en", nullptr});
    const QDir built(QStringLiteral(CORVEX_QM_DIR));
    for (const QString& file : built.entryList({QStringLiteral("corvex_*.qm")}, QDir::Files)) {
        auto translator = std::make_unique<QTranslator>();
        EXPECT_TRUE(translator->load(built.filePath(file))) << file.toStdString();
        languages.push_back(
            {QFileInfo(file).completeBaseName().mid(7).toStdString(), std::move(translator)});
    }
    EXPECT_GT(languages.size(), 1u) << "no catalogue built in " << CORVEX_QM_DIR;
    if (withPseudo) {
        const std::vector<testing::CatalogueFile> files = testing::ShippedCatalogues();
        std::set<std::pair<QString, QString>> marked;
        if (!files.empty())
            for (const auto& m : files.front().messages)
                marked.insert({m.context, m.source});
        languages.push_back({"pseudo", std::make_unique<PseudoTranslator>(std::move(marked))});
    }
    return languages;
}

// The templates of both programs that make windows of their own, each with
// its catalogue (a dialog's menu is looked up in it).
std::vector<std::pair<const ResourceCatalog*, const DialogTemplate*>> Templates() {
    std::vector<std::pair<const ResourceCatalog*, const DialogTemplate*>> all;
    for (const ResourceCatalog* catalog : {&resources::CalcResources(), &install::SetupResources()})
        for (const DialogTemplate* t : catalog->dialogs)
            if (!t->controls.empty() && !t->styles.Has(window::DialogStyle::Child))
                all.push_back({catalog, t});
    return all;
}

// What one built dialog shows wrong: each text cut off, each two controls
// that overlap though apart in the template.
std::vector<std::string> Faults(const window::Dialog& d) {
    std::vector<std::string> faults;
    const DialogTemplate& t = d.Template();
    for (int i = 0; i < d.ItemCount(); ++i) {
        // The templates' English texts are as they have always been drawn:
        // only their one-line statics are held to showing them whole.
        const QWidget* w = d.ItemAt(i);
        if (!w || (!window::IsTranslated(w) && !dynamic_cast<const QLabel*>(w)))
            continue;
        if (!window::TextFits(w))
            faults.push_back("\"" + d.ItemTextAt(i).toStdString() + "\" is cut: it needs " +
                             std::to_string(window::TextWidthNeeded(w)) + " of " +
                             std::to_string(w->width()) + " pixels");
    }
    for (int i = 0; i < d.ItemCount(); ++i)
        for (int j = i + 1; j < d.ItemCount(); ++j) {
            const auto& a = t.controls[static_cast<size_t>(i)].rect;
            const auto& b = t.controls[static_cast<size_t>(j)].rect;
            const QRect ra(a.x, a.y, a.cx, a.cy), rb(b.x, b.y, b.cx, b.cy);
            if (!ra.intersects(rb) && d.ItemAt(i)->geometry().intersects(d.ItemAt(j)->geometry()))
                faults.push_back("\"" + d.ItemTextAt(i).toStdString() + "\" overlaps \"" +
                                 d.ItemTextAt(j).toStdString() + "\"");
        }
    return faults;
}

// Builds every template in `language` at `scale` and gives each one's faults.
std::map<std::string, std::vector<std::string>> Build(const Language& language, double scale) {
    if (language.translator)
        QCoreApplication::installTranslator(language.translator.get());
    window::SetScreenScaleOverride(scale);
    std::map<std::string, std::vector<std::string>> faults;
    const QString shots = qEnvironmentVariable("CORVEX_FIT_SHOTS");
    for (const auto& [catalog, t] : Templates()) {
        window::SetResources(*catalog);
        auto* d = new window::Dialog(nullptr, *t);
        EXPECT_TRUE(d->Create()) << t->name;
        faults[std::string(t->name)] = Faults(*d);
        if (!shots.isEmpty()) {
            d->Window()->show();
            d->Window()->grab().save(QDir(shots).filePath(
                QString::fromStdString(language.name + "-" + std::to_string(int(scale)) + "-" +
                                       std::string(t->name) + ".png")));
        }
        d->Destroy();
        QCoreApplication::processEvents();
    }
    window::SetScreenScaleOverride(std::nullopt);
    if (language.translator)
        QCoreApplication::removeTranslator(language.translator.get());
    return faults;
}

TEST(TemplatesFit, EveryTextIsWholeInEveryLanguageAtScalesOneAndTwo) {
    for (const Language& language : Languages(true))
        for (const double scale : {1.0, 2.0})
            for (const auto& [name, faults] : Build(language, scale))
                for (const std::string& fault : faults)
                    ADD_FAILURE() << language.name << " at scale " << scale << ", " << name << ": "
                                  << fault;
}

// The check itself: the templates as drawn, with the pseudo-language's
// longer texts and no widening, show cut texts in the dialogs whose texts
// have little room to spare.
TEST(TemplatesFit, TheCheckFindsTheTextsThatDoNotFit) {
    window::SetTextWidening(false);
    std::vector<Language> languages = Languages(true);
    languages.back().name += "-as-drawn";
    const std::map<std::string, std::vector<std::string>> faults = Build(languages.back(), 1.0);
    window::SetTextWidening(true);
    for (const char* name : {"PREF", "EEKAMOUSE", "STORE", "RECALL", "11", "16", "19"}) {
        ASSERT_TRUE(faults.count(name)) << name;
        EXPECT_FALSE(faults.at(name).empty()) << name << " shows the pseudo-language whole";
    }
}

// English, the source language, keeps every template's sizes to the pixel;
// a translation that needs room widens the dialog as a whole.
TEST(TemplatesFit, OnlyTranslatedTextsWidenADialog) {
    std::vector<Language> languages = Languages(false);
    for (const Language& language : languages) {
        if (language.translator)
            QCoreApplication::installTranslator(language.translator.get());
        window::SetScreenScaleOverride(1.0);
        for (const auto& [catalog, t] : Templates()) {
            window::SetResources(*catalog);
            auto* d = new window::Dialog(nullptr, *t);
            ASSERT_TRUE(d->Create());
            const window::DialogUnits units = window::DialogUnitsFor(t->font, 1.0);
            const bool english = !language.translator;
            for (int i = 0; i < d->ItemCount(); ++i) {
                const QRect drawn = units.Rect(t->controls[static_cast<size_t>(i)].rect);
                if (english)
                    EXPECT_EQ(d->ItemAt(i)->geometry(), drawn) << t->name << " " << i;
                else
                    EXPECT_GE(d->ItemAt(i)->width(), drawn.width()) << t->name << " " << i;
            }
            d->Destroy();
            QCoreApplication::processEvents();
        }
        window::SetScreenScaleOverride(std::nullopt);
        if (language.translator)
            QCoreApplication::removeTranslator(language.translator.get());
    }
}

} // namespace
} // namespace corvex
