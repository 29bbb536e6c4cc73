import { IconSquare } from '../../ui/display/icon-square';

/** A box's title row: its coloured square and bold title. */
export function BoxTitle({ icon, colour, title }: { icon: string; colour: string; title: string }) {
  return (
    <div className="row gap8">
      <IconSquare name={icon} colour={colour} />
      <b>{title}</b>
    </div>
  );
}
