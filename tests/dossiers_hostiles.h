// Folders where writing really fails, even for root (for whom permission bits stop
// nothing): an immutable folder and a full disk. Each holds a file "fiche.pdf" whose
// bytes must survive a failed write. When the machine cannot make one (no chattr, no
// right to mount), `raison()` says why and the test skips.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace fiches::essai {

class DossierHostile {
public:
    enum class Sorte { Immuable, DisquePlein };

    static constexpr const char* CONTENU = "version précédente, à garder";

    DossierHostile(Sorte sorte, const std::filesystem::path& parent)
        : sorte_(sorte), chemin_(parent / (sorte == Sorte::Immuable ? "immuable" : "plein"))
    {
        std::filesystem::create_directories(chemin_);
        if (sorte_ == Sorte::DisquePlein) {
            if (!lancer("mount -t tmpfs -o size=64k tmpfs '" + chemin_.string() + "'")) {
                raison_ = "impossible de monter un tmpfs (mount refusé) : disque plein non testé";
                return;
            }
            monte_ = true;
        }
        std::ofstream(chemin_ / "fiche.pdf", std::ios::binary) << CONTENU;
        if (sorte_ == Sorte::DisquePlein) {
            // fill the disk to its last block
            lancer("cat /dev/zero > '" + (chemin_ / "remplissage").string() + "'");
        } else if (!lancer("chattr +i '" + chemin_.string() + "'")) {
            raison_ = "chattr +i impossible ici : dossier immuable non testé";
            return;
        }
        pret_ = true;
    }

    ~DossierHostile()
    {
        if (sorte_ == Sorte::Immuable) {
            lancer("chattr -i '" + chemin_.string() + "'");
        }
        if (monte_) {
            lancer("umount '" + chemin_.string() + "'");
        }
        std::error_code e;
        std::filesystem::remove_all(chemin_, e);
    }

    DossierHostile(const DossierHostile&) = delete;
    DossierHostile& operator=(const DossierHostile&) = delete;

    bool pret() const { return pret_; }
    const std::string& raison() const { return raison_; }
    std::string fichier() const { return (chemin_ / "fiche.pdf").string(); }

    /// The existing file is byte-identical and nothing else was left in the folder.
    bool intact() const
    {
        std::ifstream f(chemin_ / "fiche.pdf", std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        std::set<std::string> noms;
        for (const auto& entree : std::filesystem::directory_iterator(chemin_)) {
            noms.insert(entree.path().filename().string());
        }
        const std::set<std::string> attendus = sorte_ == Sorte::Immuable
            ? std::set<std::string>{"fiche.pdf"}
            : std::set<std::string>{"fiche.pdf", "remplissage"};
        return s.str() == CONTENU && noms == attendus;
    }

private:
    static bool lancer(const std::string& commande)
    {
        return std::system((commande + " 2>/dev/null").c_str()) == 0;
    }

    Sorte sorte_;
    std::filesystem::path chemin_;
    bool monte_ = false;
    bool pret_ = false;
    std::string raison_;
};

}  // namespace fiches::essai
