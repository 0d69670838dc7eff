// SPDX-License-Identifier: GPL-3.0-or-later
// What the page adds when scripts run; the form works the same without it.
"use strict";

// "é" and "e" match alike, and so do upper and lower case
function replier(texte) {
  return texte.normalize("NFD").replace(/[\u0300-\u036f]/g, "").toLowerCase();
}

document.addEventListener("DOMContentLoaded", () => {
  // the verb search: the boxes whose verb does not hold the text typed are hidden, and a
  // group with none left, its heading with it
  const recherche = document.getElementById("recherche");
  const verbes = document.querySelectorAll("#verbes .case");
  const groupes = document.querySelectorAll("#verbes .groupe-verbes");
  recherche.closest("p").hidden = false;
  recherche.addEventListener("input", () => {
    const cherche = replier(recherche.value.trim());
    for (const v of verbes) {
      v.hidden = cherche !== "" && !replier(v.textContent).includes(cherche);
    }
    for (const g of groupes) {
      g.hidden = !g.querySelector(".case:not([hidden])");
    }
  });

  // "Tous les temps" ticks or clears the sixteen; clearing one clears it
  const tous = document.getElementById("tous-les-temps");
  const temps = document.querySelectorAll("#temps input");
  tous.addEventListener("change", () => {
    for (const t of temps) t.checked = tous.checked;
  });
  for (const t of temps) {
    t.addEventListener("change", () => {
      if (!t.checked) tous.checked = false;
    });
  }

  // A grade preset ticks its verbs and tenses, which stay the teacher's to change; the
  // hidden field tells the server which grade the boxes show, so that what is unticked of it
  // is left out and the grade's rules (the passé simple at the third persons) still hold.
  // « Aucun » unticks what the grade ticked. Without the script, a button asks the page again.
  const niveau = document.getElementById("niveau");
  const casesDuNiveau = niveau.form.elements["cases-du-niveau"];
  for (const b of document.querySelectorAll(".sans-script")) b.hidden = true;
  const liste = (choix, nom) => choix ? (choix.dataset[nom] || "").split("|").filter((x) => x !== "") : [];
  const cases = (nom) => document.querySelectorAll(`input[name=${nom}]`);
  let precedent = niveau.selectedOptions[0];
  niveau.addEventListener("change", () => {
    const choix = niveau.selectedOptions[0];
    for (const nom of ["verbes", "temps"]) {
      if (niveau.value === "") {
        const ticked = liste(precedent, nom);
        for (const c of cases(nom)) if (ticked.includes(c.value)) c.checked = false;
      } else {
        const valeurs = liste(choix, nom);
        for (const c of cases(nom)) c.checked = valeurs.includes(c.value);
      }
    }
    if (niveau.value !== "") {
      for (const c of cases("groupes")) c.checked = false;
    }
    tous.checked = false;
    casesDuNiveau.value = niveau.value;
    precedent = choix;
    resumer();
  });

  // the folded section's heading says what its boxes hold
  const resume = document.getElementById("resume");
  const nomsGroupes = ["1er groupe", "2e groupe", "3e groupe"];
  function resumer() {
    const coches = (nom) => [...cases(nom)].filter((c) => c.checked).map((c) => c.value);
    const verbes = coches("groupes").map((g) => nomsGroupes[Number(g) - 1]);
    const n = coches("verbes").length;
    if (n > 0) verbes.push(`${n} ${n > 1 ? "verbes" : "verbe"}`);
    const t = coches("temps");
    resume.textContent = `${verbes.length ? verbes.join(", ") : "aucun verbe"} ; ` +
      (t.length ? `${t.length} temps : ${t.join(", ")}` : "aucun temps");
  }
  document.getElementById("selection").addEventListener("change", resumer);
});
